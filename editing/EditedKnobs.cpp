#include "editing/EditedKnobs.h"

#include "editing/BandReset.h"

#include <array>

namespace calyra {

namespace {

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

EditedKnobs::KnobSetting EditedKnobs::knob(unsigned knobIndex) const noexcept
{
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
    if (knobIndex >= 6)
        return setting;
    const KnobRange frequency = KnobRange::frequencyRange();
    const KnobRange gain = KnobRange::byteRange(KnobRange::maxGainByte);
    const unsigned channel = focus.channel;
    const unsigned band = focus.band;
    switch (pages.shownPage()) {
    case EqKind::parametric:
        if (knobIndex == 0)
            return { true, gain, shown.peqGain(channel, band), "Gain", KnobUnit::gainByte };
        if (knobIndex == 1)
            return { true, KnobRange::byteRange(KnobRange::maxQByte), shown.peqQ(channel, band), "Q", KnobUnit::qByte };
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
        return { true, gain, shown.vintageGain(channel, section), gainLabels[section], KnobUnit::gainByte };
    }
    }
    return setting;
}

void EditedKnobs::knobChanged(unsigned knobIndex, double value)
{
    // The knob acts on the edits' page, not on the stored preset's.
    changes.notify(record.bringEditsBack());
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
        if (knobIndex < PresetRecord::knobs)
            simpleEq.setSimpleKnob(knobIndex, value);
        break;
    case EqKind::vintage:
        if (knobIndex < 3)
            vintageEq.setVintageFrequency(2 - knobIndex, value);
        else if (knobIndex < 6)
            vintageEq.setVintageGain(knobIndex - 3, value);
        break;
    }
}

} // namespace calyra
