/*
 * Turns gestures on the parametric bands into edits of the record. The views pass a band number,
 * which Band::fromIndex checks before anything changes; the knobs and keys act on the band in the
 * shared focus instead. Value edits other than the wheel's run through editSelectedBand, which
 * stores through the handles or the record and then recomputes the curves. The wheel keeps its own
 * undo steps so that the turns of one gesture can share one.
 */
#include "editing/ParametricBands.h"

#include "editing/BandReset.h"
#include "editing/KnobRange.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace calyra {

namespace {

constexpr unsigned bandTypeItems = 6; // off and the five designs
constexpr int gainBytesPerDb = 5;     // 0.2 dB a step

// The flags that go with a change of a band's frequency, gain or Q; callers add their own to them.
constexpr EditChanges::Changes bandEditChanges
    = EditChanges::curvesChanged | EditChanges::controlsChanged | EditChanges::compareChanged;

} // namespace

ParametricBands::ParametricBands(EditedRecord& editedRecord, EditFocus& editFocus, BandHandles& bandHandles,
    EditCurves& editCurves, const EditorPages& editorPages, BandLatch& bandLatch, EditChanges& editChanges,
    const EditorDebugLines& editorDebugLines)
    : record(editedRecord)
    , focus(editFocus)
    , handles(bandHandles)
    , curves(editCurves)
    , pages(editorPages)
    , latch(bandLatch)
    , changes(editChanges)
    , debugLines(editorDebugLines)
{
}

// The order matters: the curve is recomputed from the record, so the new values must be stored
// first. `changed` carries flags the caller has already collected, such as those from
// bringEditsBack.
template <typename Store> void ParametricBands::editSelectedBand(Store&& store, EditChanges::Changes changed)
{
    record.edit(
        [&] {
            store();
            latch.bandEdited();
            curves.recompute(EqKind::parametric, true);
        },
        changed | bandEditChanges);
}

// Sets both the band that edits go to and the handle drawn as selected. It tells no one; the
// callers notify afterwards.
void ParametricBands::mark(Band band)
{
    focus.band = band;
    focus.markedHandle = band;
}

// Combines two sources: the position comes from the handles, the visibility from the record on the
// focused channel. The selection follows the marked handle, not focus.band, which chooseBandType
// can move alone.
ParametricBands::HandleState ParametricBands::handle(unsigned bandIndex) const noexcept
{
    const std::optional<Band> band = Band::fromIndex(bandIndex);
    if (!band)
        return {};
    const BandHandles::Position at = handles.position(*band);
    HandleState state;
    state.x = at.x;
    state.y = at.y;
    state.visible = record.currentRecord().bandEnabled(focus.channel, *band) != 0;
    state.selected = focus.markedHandle == band;
    return state;
}

int ParametricBands::bandTypeItem(unsigned bandIndex) const noexcept
{
    const std::optional<Band> band = Band::fromIndex(bandIndex);
    if (!band)
        return -1;
    const PresetRecord& shown = record.currentRecord();
    if (shown.bandEnabled(focus.channel, *band) == 0)
        return bandTypeOffItem;
    const unsigned type = shown.bandType(focus.channel, *band);
    // Item 0 means off, so the types are shifted by one: type 2 shows as item 3.
    return type <= PresetRecord::lowPass ? static_cast<int>(type) + 1 : -1;
}

void ParametricBands::selectBand(unsigned bandIndex)
{
    if (const std::optional<Band> band = Band::fromIndex(bandIndex))
        select(*band);
}

void ParametricBands::select(Band band)
{
    mark(band);
    changes.notify(EditChanges::controlsChanged);
}

void ParametricBands::moveHandle(unsigned bandIndex, int x, int y)
{
    const std::optional<Band> band = Band::fromIndex(bandIndex);
    if (!band)
        return;
    const PlotMapping& plot = handles.mapping();
    // Limiting comes before the comparison, so pulling a handle further past the edge it already
    // stands on counts as not moved.
    x = plot.clampHandleX(x);
    y = plot.clampHandleY(y);
    const BandHandles::Position at = handles.position(*band);
    if (x == at.x && y == at.y) {
        // A click on a handle: the position it shows is already the band's,
        // and reading the band back from it would round its frequency.
        select(*band);
        return;
    }
    // The band must be marked before the edit, since the stored values go to focus.band.
    mark(*band);
    editSelectedBand(
        [&] {
            // Snapping limits the frequency to 20..20000 and the gain to 0..150, so the casts to
            // 16 and 8 bits lose nothing.
            const auto frequency
                = static_cast<std::uint16_t>(KnobRange::frequencyRange().snap(plot.frequencyAtHandleX(x)));
            const auto gain = static_cast<std::uint8_t>(
                KnobRange::byteRange(KnobRange::maxGainByte).snap(plot.gainByteAtHandleY(y)));
            record.writable().setPeqFrequency(focus.channel, focus.band, frequency);
            record.writable().setPeqGain(focus.channel, focus.band, gain);
            // The handle keeps the dragged pixel, because one worked back from the rounded values
            // can differ: on a plot 300 pixels high, y = 1 gives byte 149.5, stored as 150, whose
            // own y is 0.
            handles.place(focus.band, x, y);
        },
        0);
}

void ParametricBands::setBandFrequency(double hz)
{
    editSelectedBand([&] { handles.storeFrequency(focus.band, hz); }, 0);
}

void ParametricBands::setBandQ(double qByte)
{
    editSelectedBand([&] { handles.storeQ(focus.band, qByte); }, 0);
}

void ParametricBands::setBandGain(double gainByte)
{
    editSelectedBand([&] { handles.storeGain(focus.band, gainByte); }, 0);
}

// Adds its undo step itself instead of calling record.edit, because only the first turn of a
// gesture that changes the record may add one. wheel.turn stands first in its condition, so it
// sees each accepted turn even when the other tests fail.
void ParametricBands::turnWheelOnHandle(unsigned bandIndex, int notches, std::int64_t timeMs)
{
    const std::optional<Band> band = Band::fromIndex(bandIndex);
    if (!band || notches == 0)
        return;
    // The edits come back first: the comparison with recordAfterWheel and the Q read below both
    // use the current record.
    EditChanges::Changes changed = record.bringEditsBack() | EditChanges::controlsChanged;
    // A turn joins the step of the turns before it only while nothing else
    // has changed the record since.
    const bool joinsLastStep
        = wheel.turn(*band, timeMs) && record.currentRecord() == recordAfterWheel && record.canUndo();
    mark(*band);
    // A copy, since it must outlive the change both for the comparison and as the undo step.
    const PresetRecord before = record.currentRecord();
    handles.storeQ(focus.band,
        std::clamp(static_cast<int>(before.peqQ(focus.channel, focus.band)) + notches, 0, KnobRange::maxQByte));
    // At the end of the range, such as byte 81 turned up, nothing changes: no step is added, but
    // the band is still selected and the views are told.
    if (record.currentRecord() != before) {
        latch.bandEdited();
        curves.recompute(EqKind::parametric, true);
        // Turns that move Q from 40 to 41, 42 and 43 in one gesture leave a single step, holding
        // 40.
        if (!joinsLastStep)
            record.addUndoStep(before);
        changed |= EditChanges::recordChanged | EditChanges::historyChanged | bandEditChanges;
    }
    // Remembered even after a turn without effect, so that the next turn can tell whether
    // something else changed the record.
    recordAfterWheel = record.currentRecord();
    changes.notify(changed);
}

// Frequency, gain and Q are reset in one edit. The band's type and its on/off state stay, and the
// type decides which neutral Q is stored.
void ParametricBands::restoreBandDefaults(unsigned bandIndex)
{
    const std::optional<Band> band = Band::fromIndex(bandIndex);
    if (!band)
        return;
    mark(*band);
    editSelectedBand(
        [&] {
            const Band b = focus.band;
            handles.storeFrequency(b, BandReset::defaultFrequencyHz(b));
            handles.storeGain(b, BandReset::flatGainByte);
            handles.storeQ(b, BandReset::neutralQByte(record.currentRecord().bandType(focus.channel, b)));
        },
        0);
}

bool ParametricBands::keysReachSelectedBand() const
{
    return pages.shownPage() == EqKind::parametric
        && record.currentRecord().bandEnabled(focus.channel, focus.band) != 0;
}

bool ParametricBands::nudgeSelectedBand(int semitones, int gainDb)
{
    // The step is taken from the edits, not from the stored preset shown.
    const EditChanges::Changes back = record.bringEditsBack();
    // Bringing the edits back may already have changed something, so its flags are passed on even
    // when the key is refused.
    if (!keysReachSelectedBand()) {
        changes.notify(back);
        return false;
    }
    const PresetRecord& edits = record.currentRecord();
    const double hz = edits.peqFrequency(focus.channel, focus.band);
    // Twelve semitones double the frequency. Rounding can swallow a small step: at 5 Hz a semitone
    // up gives 5.3, which rounds back to 5 and is then pushed to 6.
    double movedHz = std::round(hz * std::pow(2.0, semitones / 12.0));
    if (semitones != 0 && movedHz == hz)
        movedHz += semitones > 0 ? 1.0 : -1.0;
    // Three decibels down is 15 bytes, so byte 75 becomes 60.
    const double gainByte = edits.peqGain(focus.channel, focus.band) + gainDb * gainBytesPerDb;
    focus.markedHandle = focus.band;
    editSelectedBand(
        [&] {
            handles.storeFrequency(focus.band, movedHz);
            handles.storeGain(focus.band, gainByte);
        },
        back);
    return true;
}

bool ParametricBands::stepSelectedBandQ(int steps)
{
    // The step is taken from the edits, not from the stored preset shown.
    const EditChanges::Changes back = record.bringEditsBack();
    if (!keysReachSelectedBand()) {
        changes.notify(back);
        return false;
    }
    // The sum is taken as int, so that a step below 0 is limited to 0 and does not wrap around.
    const int qByte = std::clamp(
        static_cast<int>(record.currentRecord().peqQ(focus.channel, focus.band)) + steps, 0, KnobRange::maxQByte);
    focus.markedHandle = focus.band;
    editSelectedBand([&] { handles.storeQ(focus.band, qByte); }, back);
    return true;
}

// An item outside the list changes nothing, not even the selection.
void ParametricBands::chooseBandType(unsigned bandIndex, int itemIndex)
{
    const std::optional<Band> band = Band::fromIndex(bandIndex);
    if (!band || itemIndex < 0 || itemIndex >= static_cast<int>(bandTypeItems))
        return;
    // Only the edited band moves here; the handle marked as selected stays as it was.
    focus.band = *band;
    record.edit(
        [&] {
            PresetRecord& edits = record.writable();
            const bool on = itemIndex != bandTypeOffItem;
            // Item 3 gives type 2. For "off" the result is meaningless, and it is not stored.
            const unsigned type = static_cast<unsigned>(itemIndex - 1) & 7u;
            for (const Channel channel : Channel::all()) {
                // Linked channels all take the choice; otherwise only the focused one does.
                if (channel != focus.channel && !edits.channelsLinked())
                    continue;
                edits.setBandEnabled(channel, *band, on ? 1u : 0u);
                // Switching a band off leaves its type in the record.
                if (on)
                    edits.setBandType(channel, *band, type);
            }
            if (on)
                debugLines.line("selected: %d\n", itemIndex - 1);
            curves.recompute(EqKind::parametric, true);
        },
        EditChanges::curvesChanged | EditChanges::controlsChanged);
}

} // namespace calyra
