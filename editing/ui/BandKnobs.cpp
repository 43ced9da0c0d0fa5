#include "editing/ui/BandKnobs.h"

#include "editing/TypedValue.h"
#include "editing/ValueText.h"
#include "theme/TypefaceTable.h"

namespace calyra {

namespace {

constexpr float cornerSize = 4.0f;
constexpr float labelFontHeight = 18.0f;

// Left column x 10, right column x 88; rows 84 pixels apart from y 30.
constexpr int leftColumnX = 10;
constexpr int rightColumnX = 88;
constexpr int firstRowY = 30;
constexpr int rowPitch = 84;
constexpr unsigned knobsPerColumn = 3;
// A label may take the width between the columns, narrowed a little before
// it would be cut.
constexpr int labelWidth = rightColumnX - leftColumnX;
constexpr float narrowestLabelScale = 0.8f;

juce::NormalisableRange<double> normalisableRange(const KnobRange& range)
{
    return { range.minimum, range.maximum, range.interval, range.skew, false };
}

bool showsRange(const juce::Slider& knob, const KnobRange& wanted)
{
    return knob.getMinimum() == wanted.minimum && knob.getMaximum() == wanted.maximum
        && knob.getInterval() == wanted.interval && knob.getSkewFactor() == wanted.skew;
}

constexpr EditChanges::Changes knobChanges
    = EditChanges::controlsChanged | EditChanges::pageChanged | EditChanges::recordChanged;

} // namespace

BandKnobs::BandKnobs(EditingModel& editingModel)
    : model(editingModel)
    , subscription(editingModel, [this](EditChanges::Changes changes) {
        if ((changes & knobChanges) != 0)
            showKnobs();
    })
{
    setComponentID(componentId);
    for (unsigned index = 0; index < knobCount; ++index) {
        // The value stands under the knob at all times, where a double-click
        // or Return lets the user type it.
        knobs[index] = std::make_unique<KnobSlider>();
        knobs[index]->setComponentID(knobId(index));
        knobs[index]->setName(knobId(index));
        knobs[index]->setLookAndFeel(&knobLook);
        knobs[index]->setTextBoxStyle(juce::Slider::TextBoxBelow, false, knobSize, valueHeight);
        addChildComponent(*knobs[index]);
        bindKnob(index);
    }
    showKnobs();
}

BandKnobs::~BandKnobs()
{
    for (auto& knob : knobs)
        knob->setLookAndFeel(nullptr);
}

juce::String BandKnobs::knobId(unsigned knobIndex)
{
    return "knob" + juce::String(knobIndex + 1);
}

void BandKnobs::bindKnob(unsigned index)
{
    juce::Slider& slider = *knobs[index];
    slider.onDragStart = [this] { model.record().beginGesture(); };
    slider.onValueChange = [this, index] { model.knobs().knobChanged(index, knobs[index]->getValue()); };
    slider.onDragEnd = [this] { model.record().endGesture(); };
    // The value in its unit under the knob; screen readers read the same
    // text. A typed value is read in that unit; one out of range is set to
    // the range's end, and what was set is said.
    slider.textFromValueFunction = [this, index](double value) {
        return juce::String(ValueText::knobValue(model.knobs().knob(index).unit, value));
    };
    slider.valueFromTextFunction = [this, index](const juce::String& text) {
        const auto setting = model.knobs().knob(index);
        const TypedValue::Reading reading = TypedValue::read(text.toStdString(), setting.unit, setting.range);
        if (!reading.said.empty() && onValueSaid)
            onValueSaid(reading.said);
        return reading.understood ? reading.knobValue : knobs[index]->getValue();
    };
}

void BandKnobs::showKnobs()
{
    for (unsigned index = 0; index < knobCount; ++index) {
        const auto setting = model.knobs().knob(index);
        juce::Slider& slider = *knobs[index];
        if (!showsRange(slider, setting.range))
            slider.setNormalisableRange(normalisableRange(setting.range));
        slider.setValue(setting.value, juce::dontSendNotification);
        slider.setTitle(setting.label);
        // A double-click returns the knob to what a new record holds.
        slider.setDoubleClickReturnValue(true, setting.defaultValue);
        slider.setVisible(setting.visible);
    }
    repaint();
}

void BandKnobs::resized()
{
    for (unsigned index = 0; index < knobCount; ++index) {
        const int x = index < knobsPerColumn ? leftColumnX : rightColumnX;
        const int y = firstRowY + rowPitch * static_cast<int>(index % knobsPerColumn);
        knobs[index]->setBounds(x, y, knobSize, knobSize);
    }
}

juce::Rectangle<int> BandKnobs::labelArea(unsigned knobIndex) const
{
    const auto bounds = knobs[knobIndex]->getBounds();
    return { bounds.getCentreX() - labelWidth / 2, bounds.getBottom(), labelWidth, labelHeight };
}

void BandKnobs::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(backgroundArgb));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), cornerSize);

    g.setColour(getLookAndFeel().findColour(juce::Label::textColourId));
    g.setFont(fontForWeight(lightWeight, labelFontHeight));
    for (unsigned index = 0; index < knobCount; ++index)
        g.drawFittedText(
            model.knobs().knob(index).label, labelArea(index), juce::Justification::centred, 1, narrowestLabelScale);
}

} // namespace calyra
