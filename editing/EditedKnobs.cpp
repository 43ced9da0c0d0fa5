/*
 * Maps the six knobs under the plotter onto the page on show, both for display and for input. For
 * display, the page, edited channel and band pick a value out of the record, which goes back as
 * one KnobSetting. For a turn, the same page and index pick the part that stores the new value.
 * The page switches in knobOf() and knobChanged() have to agree on what each index means, because
 * a view passes nothing but the index.
 */
#include "editing/EditedKnobs.h"

#include "editing/BandReset.h"

#include <array>
#include <optional>

namespace calyra {

namespace {

// The knob labels of the simple page, by model code (knob1, knob2, knob3).
const std::array<const char*, 3>& simpleLabels(unsigned model)
{
    static const std::array<const char*, 3> tone { "Low", "Mid", "High" };
    static const std::array<const char*, 3> bassTreble { "Bass", "Frequency", "Treble" };
    // The empty middle label only leaves the knob without text: knobOf() still marks it visible
    // and a turn still stores its value.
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
        // A record may hold a model code with no labels here; its knobs then show unlabelled.
        return none;
    }
}

// What a knob of the vintage page stands for: knob1..knob3 the frequencies
// of the high, mid and low sections, knob4..knob6 the gains of the low, mid
// and high sections.
struct VintageKnob {
    VintageSection section;
    bool frequency;
};

// Display and editing both look up this table, so a reordered entry moves in both at once. Its
// size is also the limit for a valid knob index on every page in knobOf().
constexpr std::array<VintageKnob, 6> vintageKnobs { { { VintageSection::high, true }, { VintageSection::mid, true },
    { VintageSection::low, true }, { VintageSection::low, false }, { VintageSection::mid, false },
    { VintageSection::high, false } } };

} // namespace

EditedKnobs::EditedKnobs(EditedRecord& editedRecord, const EditFocus& editFocus, const EditorPages& editorPages,
    ParametricBands& parametricBands, EditedSimpleEq& editedSimpleEq, EditedVintageEq& editedVintageEq,
    EditChanges& editChanges)
    : record(editedRecord)
    , focus(editFocus)
    , pages(editorPages)
    , bands(parametricBands)
    , simpleEq(editedSimpleEq)
    , vintageEq(editedVintageEq)
    , changes(editChanges)
{
}

// Runs knobOf() on the shown record for the value and, where the unit has no flat or neutral
// setting of its own, a second time on a default record for the double-click value. Page, channel
// and band are the same in both runs, so the default belongs to the very same knob.
EditedKnobs::KnobSetting EditedKnobs::knob(unsigned knobIndex) const noexcept
{
    // Built once, at the first call, and only read after that.
    static const PresetRecord newRecord = PresetRecord::withDefaults();
    const PresetRecord& shown = record.currentRecord();
    KnobSetting setting = knobOf(shown, knobIndex);
    // A double-click makes flat: a gain 0 dB, a band's Q its type's neutral
    // value, anything else what a new record holds there.
    if (setting.unit == KnobUnit::gainByte)
        setting.defaultValue = BandReset::flatGainByte;
    else if (setting.unit == KnobUnit::qByte)
        setting.defaultValue = BandReset::neutralQByte(shown.bandType(focus.channel, focus.band));
    else
        setting.defaultValue = knobOf(newRecord, knobIndex).value;
    return setting;
}

EditedKnobs::KnobSetting EditedKnobs::knobOf(const PresetRecord& shown, unsigned knobIndex) const noexcept
{
    KnobSetting setting;
    // Has to come before the vintage page indexes its table: index 6 or more returns the initial
    // setting, whose visible is false.
    if (knobIndex >= vintageKnobs.size())
        return setting;
    const KnobRange frequency = KnobRange::frequencyRange();
    const KnobRange gain = KnobRange::byteRange(KnobRange::maxGainByte);
    const Channel channel = focus.channel;
    const Band band = focus.band;
    switch (pages.shownPage()) {
    case EqKind::parametric:
        if (knobIndex == 0)
            return { true, gain, shown.peqGain(channel, band), "Gain", KnobUnit::gainByte };
        if (knobIndex == 1)
            return { true, KnobRange::byteRange(KnobRange::maxQByte), shown.peqQ(channel, band), "Q", KnobUnit::qByte };
        if (knobIndex == 2)
            return { true, frequency, shown.peqFrequency(channel, band), "Frequency", KnobUnit::hertz };
        // Indexes 3 to 5 have no role on the parametric page and fall through to the hidden
        // setting.
        break;
    case EqKind::simple:
        // An index that is no simple knob gives an empty optional, and the knob stays hidden.
        if (const std::optional<SimpleKnob> simpleKnob = SimpleKnob::fromIndex(knobIndex))
            return { true, KnobRange::simpleRange(), shown.simpleKnob(channel, *simpleKnob),
                simpleLabels(shown.simpleType())[simpleKnob->index()], KnobUnit::position };
        break;
    case EqKind::vintage: {
        // Indexed by section, not by knob, since the gain knobs run in the opposite order to the
        // frequency knobs.
        static const std::array<const char*, VintageSection::count> gainLabels { "Peak", "Dip", "Peak" };
        // Index 1 finds the mid section with frequency true and returns its hertz; index 4 finds
        // the same section with frequency false and returns its gain.
        const VintageKnob& vintageKnob = vintageKnobs[knobIndex];
        const VintageSection section = vintageKnob.section;
        if (vintageKnob.frequency)
            return { true, frequency, shown.vintageFrequency(channel, section), "Frequency", KnobUnit::hertz };
        return { true, gain, shown.vintageGain(channel, section), gainLabels[section.index()], KnobUnit::gainByte };
    }
    }
    return setting;
}

void EditedKnobs::knobChanged(unsigned knobIndex, double value)
{
    // The knob acts on the edits' page, not on the stored preset's.
    changes.notify(record.bringEditsBack());
    // The page is read only after the edits are back: their return runs the replaced handler,
    // which picks another page when the stored preset and the edits differ in EQ mode.
    switch (pages.shownPage()) {
    case EqKind::parametric:
        if (knobIndex == 0)
            bands.setBandGain(value);
        else if (knobIndex == 1)
            bands.setBandQ(value);
        else if (knobIndex == 2)
            bands.setBandFrequency(value);
        break;
    case EqKind::simple:
        if (const std::optional<SimpleKnob> simpleKnob = SimpleKnob::fromIndex(knobIndex))
            simpleEq.setSimpleKnob(*simpleKnob, value);
        break;
    case EqKind::vintage:
        // This page looks the index up in an array, so it needs a bound check; the other two
        // ignore an index they don't match.
        if (knobIndex >= vintageKnobs.size())
            break;
        if (vintageKnobs[knobIndex].frequency)
            vintageEq.setVintageFrequency(vintageKnobs[knobIndex].section, value);
        else
            vintageEq.setVintageGain(vintageKnobs[knobIndex].section, value);
        break;
    }
}

} // namespace calyra
