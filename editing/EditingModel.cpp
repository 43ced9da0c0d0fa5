#include "editing/EditingModel.h"

#include "editing/BandReset.h"
#include "editing/EditStepName.h"
#include "eq/EqModeCombination.h"
#include "eq/ToneStack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace calyra {

namespace {

constexpr unsigned allChanges = EditingModel::recordChanged | EditingModel::curvesChanged
    | EditingModel::controlsChanged | EditingModel::pageChanged | EditingModel::historyChanged
    | EditingModel::compareChanged;

// What the editors redraw when the record they show is replaced.
constexpr unsigned shownRecordChanges = EditingModel::recordChanged | EditingModel::curvesChanged
    | EditingModel::controlsChanged | EditingModel::pageChanged | EditingModel::compareChanged;

constexpr unsigned bandTypeItems = 6; // off and the five designs
constexpr std::uint8_t maxGainByte = 150;
constexpr std::uint8_t maxQByte = 81;
constexpr int gainBytesPerDb = 5; // 0.2 dB a step

// Latch menu items of handle 1.
constexpr int latchGainItem = 1;
constexpr int latchQItem = 2;
constexpr int latchFrequencyItem = 3;

const char* pageKeyword(EqKind eq)
{
    switch (eq) {
    case EqKind::simple:
        return "SIMPLEQ";
    case EqKind::vintage:
        return "PULTEQ";
    case EqKind::parametric:
        break;
    }
    return "PARAEQ";
}

// The knob labels of the simple page, by model code (knob1, knob2, knob3).
const std::array<const char*, 3>& simpleLabels(unsigned model)
{
    static const std::array<const char*, 3> tone { "Low", "Mid", "High" };
    static const std::array<const char*, 3> bassTreble { "Bass", "Frequency", "Treble" };
    static const std::array<const char*, 3> tilt { "Tilt", "", "Frequency" };
    static const std::array<const char*, 3> scoopedTilt { "Tilt", "Scoop", "Frequency" };
    static const std::array<const char*, 3> none { "", "", "" };
    switch (model) {
    case PresetRecord::toneF:
    case PresetRecord::toneM:
    case PresetRecord::toneV:
        return tone;
    case PresetRecord::bassTreble:
        return bassTreble;
    case PresetRecord::tilt:
        return tilt;
    case PresetRecord::scoopedTilt:
        return scoopedTilt;
    default:
        return none;
    }
}

int truncated(double value)
{
    return static_cast<int>(value);
}

} // namespace

EditingModel::EditingModel()
{
    for (auto& eqPaths : paths)
        for (auto& path : eqPaths)
            prepareCurvePath(path);
    afterRecordReplaced(true);
}

// ---------------------------------------------------------------- listeners

EditingModel::ListenerId EditingModel::addListener(Listener listener)
{
    const ListenerId id = nextListenerId++;
    listeners.emplace_back(id, std::move(listener));
    return id;
}

void EditingModel::removeListener(ListenerId id)
{
    listeners.erase(
        std::remove_if(listeners.begin(), listeners.end(), [id](const auto& entry) { return entry.first == id; }),
        listeners.end());
}

void EditingModel::setDebugOutput(DebugOutput output)
{
    debugOutput = std::move(output);
}

void EditingModel::notify(Changes changes)
{
    if (changes == 0)
        return;
    const auto current = listeners; // a listener may add or remove listeners
    for (const auto& entry : current)
        if (entry.second)
            entry.second(changes);
}

void EditingModel::debugLine(const char* format, int value)
{
    if (!debugOutput)
        return;
    char line[64];
    std::snprintf(line, sizeof line, format, value);
    debugOutput(line);
}

template <typename Apply> void EditingModel::edit(Apply&& apply, Changes changes)
{
    changes |= bringEditsBack();
    const PresetRecord before = record;
    apply();
    if (record != before) {
        history.recordChange(before);
        changes |= recordChanged | historyChanged;
    }
    notify(changes);
}

// ---------------------------------------------------------------- the record

void EditingModel::loadRecord(const PresetRecord& preset)
{
    storedShown = false;
    record = preset;
    editedBand1Kept = false;
    history.clear();
    afterRecordReplaced(true);
    notify(allChanges);
}

// The controls and curves follow a record that replaced the edited one; the
// page follows its EQ mode after a read, and after undo or redo when the
// mode is not the one the page was chosen for.
void EditingModel::afterRecordReplaced(bool followMode)
{
    if (channelsLinked())
        channel = 0;
    simpleModelButton = record.simpleType();
    parametric.initialDesign(record);
    simple.initialDesign(record);
    vintage.initialDesign(record);
    if (followMode || record.eqMode() != pageMode)
        showPageOfMode();
    recomputeAll();
    mapHandles();
}

// ---------------------------------------------------------------- the whole-preset compare

void EditingModel::rememberStored(const PresetRecord& onPedal)
{
    const Changes changes = bringEditsBack();
    stored = onPedal;
    storedKnown = true;
    notify(changes | compareChanged);
}

EditingModel::StoredCompare EditingModel::storedCompare() const noexcept
{
    if (storedShown)
        return StoredCompare::showsStored;
    if (!storedKnown)
        return StoredCompare::nothingStored;
    return record == stored ? StoredCompare::noEdits : StoredCompare::showsEdits;
}

bool EditingModel::toggleStoredCompare()
{
    switch (storedCompare()) {
    case StoredCompare::showsStored:
        notify(bringEditsBack());
        return true;
    case StoredCompare::showsEdits:
        editsAside = record;
        record = stored;
        storedShown = true;
        afterRecordReplaced(false);
        notify(shownRecordChanges);
        return true;
    case StoredCompare::nothingStored:
    case StoredCompare::noEdits:
        break;
    }
    return false;
}

EditingModel::Changes EditingModel::bringEditsBack()
{
    if (!storedShown)
        return 0;
    record = editsAside;
    storedShown = false;
    afterRecordReplaced(false);
    return shownRecordChanges;
}

// ---------------------------------------------------------------- channels

bool EditingModel::setEditChannel(unsigned channelIndex)
{
    if (channelIndex >= PresetRecord::channels || (channelIndex == 1 && channelsLinked()))
        return false;
    if (channelIndex != channel) {
        channel = channelIndex;
        mapHandles();
        notify(controlsChanged | curvesChanged);
    }
    return true;
}

void EditingModel::setChannelsLinked(bool linked)
{
    edit(
        [&] {
            record.setChannelsLinked(linked);
            if (linked)
                channel = 0;
            recomputeAll();
            mapHandles();
        },
        curvesChanged | controlsChanged);
}

// ---------------------------------------------------------------- geometry and curves

void EditingModel::setPlotSize(int widthPx, int heightPx)
{
    if (widthPx == mapping.width() && heightPx == mapping.height())
        return;
    mapping = PlotMapping(widthPx, heightPx);
    for (unsigned eq = 0; eq < eqKindCount; ++eq)
        rebuildPaths(static_cast<EqKind>(eq));
    mapHandles();
    notify(curvesChanged | controlsChanged);
}

const Magnitudes& EditingModel::displayMagnitudes(EqKind eq, unsigned channelIndex) const noexcept
{
    channelIndex &= 1u;
    switch (eq) {
    case EqKind::simple:
        return simple.display(channelIndex);
    case EqKind::vintage:
        return vintage.display(channelIndex);
    case EqKind::parametric:
        break;
    }
    return parametric.display(channelIndex);
}

const juce::Path& EditingModel::curvePath(EqKind eq, unsigned channelIndex) const noexcept
{
    return paths[static_cast<unsigned>(eq) % eqKindCount][channelIndex & 1u];
}

std::vector<EditingModel::CurveStroke> EditingModel::curveStrokes() const
{
    if (channelsLinked())
        return { CurveStroke { 0, 1.0f, 0xffffffffu } };
    const unsigned other = 1u - channel;
    return { CurveStroke { other, 0.5f, 0x4cffffffu },
        CurveStroke { channel, 1.0f, channel == 0 ? 0xff70823eu : 0xffe0b44au } };
}

void EditingModel::rebuildPaths(EqKind eq)
{
    auto& eqPaths = paths[static_cast<unsigned>(eq)];
    for (unsigned c = 0; c < PresetRecord::channels; ++c)
        buildCurvePath(displayMagnitudes(eq, c), defaultResponseGrid(), eqPaths[c], mapping.width(), mapping.height(),
            curveScratch);
}

// Edits write the link copies into the record, as the plotters do when they
// compute; showing a record (a read, undo, another page) computes on a copy,
// so it never changes what it shows.
void EditingModel::recompute(EqKind eq, bool writeLinkCopies)
{
    PresetRecord* target = &record;
    if (!writeLinkCopies) {
        scratchRecord = record;
        target = &scratchRecord;
    }
    switch (eq) {
    case EqKind::parametric:
        parametric.computeCurves(*target, published);
        break;
    case EqKind::simple:
        simple.computeCurves(*target, published);
        break;
    case EqKind::vintage:
        vintage.computeCurves(*target, published);
        break;
    }
    rebuildPaths(eq);
}

// Every EQ from the record, the parametric one last again so that in a
// combined mode each side multiplies by the other's fresh response.
void EditingModel::recomputeAll()
{
    recompute(EqKind::parametric, false);
    recompute(EqKind::simple, false);
    recompute(EqKind::vintage, false);
    recompute(EqKind::parametric, false);
}

void EditingModel::mapHandles()
{
    for (unsigned b = 0; b < PresetRecord::bands; ++b) {
        handles[b].x = mapping.handleX(record.peqFrequency(channel, b));
        handles[b].y = mapping.handleY(record.peqGain(channel, b));
    }
}

// ---------------------------------------------------------------- parametric EQ

EditingModel::HandleState EditingModel::handle(unsigned bandIndex) const noexcept
{
    if (bandIndex >= PresetRecord::bands)
        return {};
    HandleState state = handles[bandIndex];
    state.visible = record.bandEnabled(channel, bandIndex) != 0;
    state.selected = static_cast<int>(bandIndex) == markedHandle;
    return state;
}

int EditingModel::bandTypeItem(unsigned bandIndex) const noexcept
{
    if (bandIndex >= PresetRecord::bands)
        return -1;
    if (record.bandEnabled(channel, bandIndex) == 0)
        return bandTypeOffItem;
    const unsigned type = record.bandType(channel, bandIndex);
    return type <= PresetRecord::lowPass ? static_cast<int>(type) + 1 : -1;
}

void EditingModel::selectBand(unsigned bandIndex)
{
    if (bandIndex >= PresetRecord::bands)
        return;
    band = bandIndex;
    markedHandle = static_cast<int>(bandIndex);
    notify(controlsChanged);
}

void EditingModel::moveHandle(unsigned bandIndex, int x, int y)
{
    if (bandIndex >= PresetRecord::bands)
        return;
    x = mapping.clampHandleX(x);
    y = mapping.clampHandleY(y);
    if (x == handles[bandIndex].x && y == handles[bandIndex].y) {
        // A click on a handle: the position it shows is already the band's,
        // and reading the band back from it would round its frequency.
        selectBand(bandIndex);
        return;
    }
    band = bandIndex;
    markedHandle = static_cast<int>(bandIndex);
    edit(
        [&] {
            const auto frequency = static_cast<std::uint16_t>(
                truncated(KnobRange::frequencyRange().snap(mapping.frequencyAtHandleX(x))));
            const auto gain = static_cast<std::uint8_t>(
                truncated(KnobRange::byteRange(maxGainByte).snap(mapping.gainByteAtHandleY(y))));
            record.setPeqFrequency(channel, band, frequency);
            record.setPeqGain(channel, band, gain);
            handles[band].x = x;
            handles[band].y = y;
            compare = true;
            recompute(EqKind::parametric, true);
        },
        curvesChanged | controlsChanged | compareChanged);
}

// The knob setters move the band's handle only when the value changes: a
// knob that echoes the value a drag has just stored leaves the handle where
// the pointer put it.
void EditingModel::storeBandFrequency(unsigned bandIndex, double hz)
{
    const auto value = static_cast<std::uint16_t>(truncated(KnobRange::frequencyRange().snap(hz)));
    if (value == record.peqFrequency(channel, bandIndex))
        return;
    record.setPeqFrequency(channel, bandIndex, value);
    handles[bandIndex].x = mapping.handleX(value);
}

void EditingModel::storeBandQ(unsigned bandIndex, double qByte)
{
    record.setPeqQ(
        channel, bandIndex, static_cast<std::uint8_t>(truncated(KnobRange::byteRange(maxQByte).snap(qByte))));
}

void EditingModel::storeBandGain(unsigned bandIndex, double gainByte)
{
    const auto value = static_cast<std::uint8_t>(truncated(KnobRange::byteRange(maxGainByte).snap(gainByte)));
    if (value == record.peqGain(channel, bandIndex))
        return;
    record.setPeqGain(channel, bandIndex, value);
    handles[bandIndex].y = mapping.handleY(value);
}

void EditingModel::setBandFrequency(double hz)
{
    edit(
        [&] {
            storeBandFrequency(band, hz);
            compare = true;
            recompute(EqKind::parametric, true);
        },
        curvesChanged | controlsChanged | compareChanged);
}

void EditingModel::setBandQ(double qByte)
{
    edit(
        [&] {
            storeBandQ(band, qByte);
            compare = true;
            recompute(EqKind::parametric, true);
        },
        curvesChanged | controlsChanged | compareChanged);
}

void EditingModel::setBandGain(double gainByte)
{
    edit(
        [&] {
            storeBandGain(band, gainByte);
            compare = true;
            recompute(EqKind::parametric, true);
        },
        curvesChanged | controlsChanged | compareChanged);
}

void EditingModel::turnWheelOnHandle(unsigned bandIndex, int notches, std::int64_t timeMs)
{
    if (bandIndex >= PresetRecord::bands || notches == 0)
        return;
    Changes changes = bringEditsBack() | controlsChanged;
    // A turn joins the step of the turns before it only while nothing else
    // has changed the record since.
    const bool joinsLastStep = wheel.turn(bandIndex, timeMs) && record == recordAfterWheel && history.canUndo();
    band = bandIndex;
    markedHandle = static_cast<int>(bandIndex);
    const PresetRecord before = record;
    storeBandQ(band, std::clamp(static_cast<int>(record.peqQ(channel, band)) + notches, 0, static_cast<int>(maxQByte)));
    if (record != before) {
        compare = true;
        recompute(EqKind::parametric, true);
        if (!joinsLastStep)
            history.recordChange(before);
        changes |= recordChanged | historyChanged | curvesChanged | compareChanged;
    }
    recordAfterWheel = record;
    notify(changes);
}

void EditingModel::restoreBandDefaults(unsigned bandIndex)
{
    if (bandIndex >= PresetRecord::bands)
        return;
    band = bandIndex;
    markedHandle = static_cast<int>(bandIndex);
    edit(
        [&] {
            storeBandFrequency(band, BandReset::defaultFrequencyHz(band));
            storeBandGain(band, BandReset::flatGainByte);
            storeBandQ(band, BandReset::neutralQByte(record.bandType(channel, band)));
            compare = true;
            recompute(EqKind::parametric, true);
        },
        curvesChanged | controlsChanged | compareChanged);
}

bool EditingModel::nudgeSelectedBand(int semitones, int gainDb)
{
    // The step is taken from the edits, not from the stored preset shown.
    const Changes back = bringEditsBack();
    if (page != EqKind::parametric || record.bandEnabled(channel, band) == 0) {
        notify(back);
        return false;
    }
    const double hz = record.peqFrequency(channel, band);
    double movedHz = std::round(hz * std::pow(2.0, semitones / 12.0));
    if (semitones != 0 && movedHz == hz)
        movedHz += semitones > 0 ? 1.0 : -1.0;
    const double gainByte = record.peqGain(channel, band) + gainDb * gainBytesPerDb;
    markedHandle = static_cast<int>(band);
    edit(
        [&] {
            storeBandFrequency(band, movedHz);
            storeBandGain(band, gainByte);
            compare = true;
            recompute(EqKind::parametric, true);
        },
        back | curvesChanged | controlsChanged | compareChanged);
    return true;
}

bool EditingModel::stepSelectedBandQ(int steps)
{
    // The step is taken from the edits, not from the stored preset shown.
    const Changes back = bringEditsBack();
    if (page != EqKind::parametric || record.bandEnabled(channel, band) == 0) {
        notify(back);
        return false;
    }
    const int qByte = std::clamp(static_cast<int>(record.peqQ(channel, band)) + steps, 0, static_cast<int>(maxQByte));
    markedHandle = static_cast<int>(band);
    edit(
        [&] {
            storeBandQ(band, qByte);
            compare = true;
            recompute(EqKind::parametric, true);
        },
        back | curvesChanged | controlsChanged | compareChanged);
    return true;
}

void EditingModel::chooseBandType(unsigned bandIndex, int itemIndex)
{
    if (bandIndex >= PresetRecord::bands || itemIndex < 0 || itemIndex >= static_cast<int>(bandTypeItems))
        return;
    band = bandIndex;
    edit(
        [&] {
            const bool on = itemIndex != bandTypeOffItem;
            const unsigned type = static_cast<unsigned>(itemIndex - 1) & 7u;
            for (unsigned c = 0; c < PresetRecord::channels; ++c) {
                if (c != channel && !channelsLinked())
                    continue;
                record.setBandEnabled(c, bandIndex, on ? 1u : 0u);
                if (on)
                    record.setBandType(c, bandIndex, type);
            }
            if (on)
                debugLine("selected: %d\n", itemIndex - 1);
            recompute(EqKind::parametric, true);
        },
        curvesChanged | controlsChanged);
}

// ---------------------------------------------------------------- latch and compare

void EditingModel::latchValue(unsigned bandIndex, int itemId)
{
    if (bandIndex != 0 || itemId < latchGainItem || itemId > latchFrequencyItem)
        return;
    const Changes changes = bringEditsBack() | compareChanged;
    latchedGain = itemId == latchGainItem;
    latchedQ = itemId == latchQItem;
    latchedFrequency = itemId == latchFrequencyItem;
    if (latchedGain)
        latch.setPeqGain(channel, 0, record.peqGain(channel, 0));
    else if (latchedQ)
        latch.setPeqQ(channel, 0, record.peqQ(channel, 0));
    else
        latch.setPeqFrequency(channel, 0, record.peqFrequency(channel, 0));
    debugLine("Laatchhed val: %d\n", itemId);
    notify(changes);
}

// Band 1 of the edited channel takes the latched values; what it held before
// is kept, so that the next space bar brings the edit back.
void EditingModel::showLatchedValues()
{
    editedBand1 = record;
    if (latchedFrequency)
        storeBandFrequency(0, latch.peqFrequency(channel, 0));
    if (latchedGain)
        storeBandGain(0, latch.peqGain(channel, 0));
    if (latchedQ)
        storeBandQ(0, latch.peqQ(channel, 0));
    recompute(EqKind::parametric, true);
}

bool EditingModel::showsLatchedValues() const
{
    return editedBand1Kept && (!latchedFrequency || record.peqFrequency(channel, 0) == latch.peqFrequency(channel, 0))
        && (!latchedGain || record.peqGain(channel, 0) == latch.peqGain(channel, 0))
        && (!latchedQ || record.peqQ(channel, 0) == latch.peqQ(channel, 0));
}

void EditingModel::showEditedValues()
{
    if (latchedFrequency)
        storeBandFrequency(0, editedBand1.peqFrequency(channel, 0));
    if (latchedGain)
        storeBandGain(0, editedBand1.peqGain(channel, 0));
    if (latchedQ)
        storeBandQ(0, editedBand1.peqQ(channel, 0));
    recompute(EqKind::parametric, true);
}

void EditingModel::toggleCompare()
{
    // Nothing latched: nothing to compare with, and nothing changes.
    if (!latchedGain && !latchedQ && !latchedFrequency)
        return;
    debugLine("compareFlag: %d\n", compare ? 1 : 0);
    const Changes back = bringEditsBack();
    // Only band 1 latches, so only band 1 switches, whichever band is selected.
    // What band 1 shows decides the way, so an undo in between never leaves
    // the space bar pointing the wrong way.
    const bool toLatched = !showsLatchedValues();
    edit(
        [&] {
            if (toLatched)
                showLatchedValues();
            else
                showEditedValues();
            editedBand1Kept = true;
            compare = !toLatched;
        },
        back | curvesChanged | controlsChanged | compareChanged);
}

// ---------------------------------------------------------------- knobs

EditingModel::KnobSetting EditingModel::knob(unsigned knobIndex) const noexcept
{
    static const PresetRecord newRecord = PresetRecord::withDefaults();
    KnobSetting setting = knobOf(record, knobIndex);
    // A double-click makes flat: a gain 0 dB, a band's Q its type's neutral
    // value, anything else what a new record holds there.
    if (setting.unit == KnobUnit::gainByte)
        setting.defaultValue = BandReset::flatGainByte;
    else if (setting.unit == KnobUnit::qByte)
        setting.defaultValue = BandReset::neutralQByte(record.bandType(channel, band));
    else
        setting.defaultValue = knobOf(newRecord, knobIndex).value;
    return setting;
}

EditingModel::KnobSetting EditingModel::knobOf(const PresetRecord& shown, unsigned knobIndex) const noexcept
{
    KnobSetting setting;
    if (knobIndex >= 6)
        return setting;
    const KnobRange frequency = KnobRange::frequencyRange();
    switch (page) {
    case EqKind::parametric:
        if (knobIndex == 0)
            return { true, KnobRange::byteRange(maxGainByte), shown.peqGain(channel, band), "Gain",
                KnobUnit::gainByte };
        if (knobIndex == 1)
            return { true, KnobRange::byteRange(maxQByte), shown.peqQ(channel, band), "Q", KnobUnit::qByte };
        if (knobIndex == 2)
            return { true, frequency, shown.peqFrequency(channel, band), "Frequency", KnobUnit::hertz };
        break;
    case EqKind::simple:
        if (knobIndex < PresetRecord::knobs)
            return { true, KnobRange::simpleRange(), shown.simpleKnob(channel, knobIndex),
                simpleLabels(shown.simpleType())[knobIndex], KnobUnit::position };
        break;
    case EqKind::vintage: {
        static const std::array<const char*, 3> gainLabels { "Peak", "Dip", "Peak" };
        if (knobIndex < 3) // knob1 high, knob2 mid, knob3 low
            return { true, frequency, shown.vintageFrequency(channel, 2 - knobIndex), "Frequency", KnobUnit::hertz };
        const unsigned section = knobIndex - 3;
        return { true, KnobRange::byteRange(maxGainByte), shown.vintageGain(channel, section), gainLabels[section],
            KnobUnit::gainByte };
    }
    }
    return setting;
}

void EditingModel::knobChanged(unsigned knobIndex, double value)
{
    // The knob acts on the edits' page, not on the stored preset's.
    notify(bringEditsBack());
    switch (page) {
    case EqKind::parametric:
        if (knobIndex == 0)
            setBandGain(value);
        else if (knobIndex == 1)
            setBandQ(value);
        else if (knobIndex == 2)
            setBandFrequency(value);
        break;
    case EqKind::simple:
        if (knobIndex < PresetRecord::knobs)
            setSimpleKnob(knobIndex, value);
        break;
    case EqKind::vintage:
        if (knobIndex < 3)
            setVintageFrequency(2 - knobIndex, value);
        else if (knobIndex < 6)
            setVintageGain(knobIndex - 3, value);
        break;
    }
}

// ---------------------------------------------------------------- simple EQ

void EditingModel::chooseSimpleModel(unsigned code)
{
    if (code == PresetRecord::wah) {
        simpleModelButton = code;
        notify(controlsChanged);
        return;
    }
    if (!tonestack::hasModel(code))
        return;
    simpleModelButton = code;
    edit(
        [&] {
            record.setSimpleType(code);
            // The chosen model is drawn from the knob bytes the record holds
            // now, not from the values it had when it was last chosen.
            for (unsigned c = 0; c < PresetRecord::channels; ++c)
                simple.designModel(record, code, c);
            recompute(EqKind::simple, true);
        },
        curvesChanged | controlsChanged);
}

void EditingModel::setSimpleKnob(unsigned knobIndex, double position)
{
    if (knobIndex >= PresetRecord::knobs)
        return;
    edit(
        [&] {
            record.setSimpleKnob(
                channel, knobIndex, static_cast<std::uint8_t>(truncated(KnobRange::simpleRange().snap(position))));
            simple.knobChanged(record, channel);
            recompute(EqKind::simple, true);
        },
        curvesChanged | controlsChanged);
}

// ---------------------------------------------------------------- vintage EQ

void EditingModel::setVintageFrequency(unsigned section, double hz)
{
    if (section >= PresetRecord::vintageSections)
        return;
    edit(
        [&] {
            record.setVintageFrequency(
                channel, section, static_cast<std::uint16_t>(truncated(KnobRange::frequencyRange().snap(hz))));
            recompute(EqKind::vintage, true);
        },
        curvesChanged | controlsChanged);
}

void EditingModel::setVintageGain(unsigned section, double gainByte)
{
    if (section >= PresetRecord::vintageSections)
        return;
    edit(
        [&] {
            record.setVintageGain(channel, section,
                static_cast<std::uint8_t>(truncated(KnobRange::byteRange(maxGainByte).snap(gainByte))));
            recompute(EqKind::vintage, true);
        },
        curvesChanged | controlsChanged);
}

// ---------------------------------------------------------------- mode, pages, sections

void EditingModel::chooseEqMode(int itemIndex)
{
    if (itemIndex < 0 || itemIndex >= static_cast<int>(EqModeCombination::modeCount))
        return;
    edit(
        [&] {
            record.setEqMode(static_cast<unsigned>(itemIndex));
            showPageOfMode();
            recomputeAll();
        },
        curvesChanged | controlsChanged | pageChanged);
}

int EditingModel::eqModeItem() const noexcept
{
    const EqModeCombination modes(record.eqMode());
    return modes.defined() ? static_cast<int>(modes.mode()) : -1;
}

void EditingModel::showPageOfMode()
{
    pageMode = record.eqMode();
    page = EqModeCombination(pageMode).leadEq();
    parametricSectionOn = false;
}

EditingModel::SectionButtons EditingModel::sectionButtons() const noexcept
{
    const EqModeCombination modes(record.eqMode());
    SectionButtons buttons;
    buttons.combined = modes.combined();
    if (buttons.combined) {
        buttons.otherText = pageKeyword(modes.leadEq());
        buttons.parametricOn = parametricSectionOn;
    } else {
        buttons.singleText = pageKeyword(modes.leadEq());
    }
    return buttons;
}

void EditingModel::clickParametricSection()
{
    if (!EqModeCombination(record.eqMode()).combined())
        return;
    page = EqKind::parametric;
    parametricSectionOn = true;
    recompute(EqKind::parametric, false);
    notify(pageChanged | controlsChanged | curvesChanged);
}

void EditingModel::clickOtherSection()
{
    const EqModeCombination modes(record.eqMode());
    if (!modes.combined())
        return;
    page = modes.leadEq();
    parametricSectionOn = false;
    recompute(page, false);
    notify(pageChanged | controlsChanged | curvesChanged);
}

// ---------------------------------------------------------------- undo

void EditingModel::beginGesture()
{
    notify(bringEditsBack());
    history.beginGesture(record);
}

void EditingModel::endGesture()
{
    history.endGesture(record);
    notify(historyChanged);
}

bool EditingModel::undo()
{
    const Changes changes = bringEditsBack();
    if (!history.undo(record)) {
        notify(changes);
        return false;
    }
    afterRecordReplaced(false);
    notify(allChanges);
    return true;
}

bool EditingModel::redo()
{
    const Changes changes = bringEditsBack();
    if (!history.redo(record)) {
        notify(changes);
        return false;
    }
    afterRecordReplaced(false);
    notify(allChanges);
    return true;
}

std::string EditingModel::undoStepName() const
{
    const PresetRecord* target = history.undoTarget();
    return target == nullptr ? std::string() : EditStepName::between(*target, editedRecord());
}

std::string EditingModel::redoStepName() const
{
    const PresetRecord* target = history.redoTarget();
    return target == nullptr ? std::string() : EditStepName::between(editedRecord(), *target);
}

} // namespace calyra
