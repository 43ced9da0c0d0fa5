/*
 * Builds a drop-down of three fixed names and passes each choice to the owner as one log line.
 * Nothing else happens on a choice: no value is loaded or sent from here.
 */
#include "presets/ui/PrototypeChooser.h"

#include "theme/TypefaceTable.h"

namespace calyra {

PrototypeChooser::PrototypeChooser()
{
    comboBox.setComponentID(comboBoxId);
    comboBox.setTitle("Prototypes");
    comboBox.setTextWhenNothingSelected(placeholderText);
    // Item ids start at 1 because JUCE keeps 0 for "nothing selected", the case the change handler
    // filters out.
    comboBox.addItem("Electric Guitar Clean", 1);
    comboBox.addItem("Acoustic Performance", 2);
    comboBox.addItem("Upright Bass", 3);
    comboBox.onChange = [this] {
        if (comboBox.getSelectedId() != 0 && onLogLine)
            onLogLine("EQ prototype \"" + comboBox.getText().toStdString()
                + "\" chosen; its settings are in the pedal's library.");
    };
    addAndMakeVisible(comboBox);
}

PrototypeChooser::~PrototypeChooser() = default;

void PrototypeChooser::paint(juce::Graphics& g)
{
    g.setColour(findColour(juce::Label::textColourId));
    g.setFont(fontForWeight(regularWeight, 18.0f));
}

void PrototypeChooser::resized()
{
    comboBox.setBounds(0, 0, getWidth(), 28);
}

} // namespace calyra
