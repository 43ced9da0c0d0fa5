/*
 * Holds three buttons that a panel adopts as children with addTo, places with layOut and brings
 * back with show after hiding its children. Only the cancel button has a click handler; the other
 * two are disabled at construction.
 */
#include "settings/ui/ConfigPanelActions.h"

namespace calyra {

namespace {

// Fixed panel coordinates: the row ends at x 380 and y 540, so it fits a panel of 390 by 550 with
// 10 pixels to spare.
const juce::Rectangle<int> revertBounds { 0, 512, 150, 28 };
const juce::Rectangle<int> saveBounds { 172, 512, 113, 28 };
const juce::Rectangle<int> cancelBounds { 295, 512, 85, 28 };

} // namespace

ConfigPanelActions::ConfigPanelActions(std::function<void()> close)
{
    revertButton.setComponentID(revertId);
    saveButton.setComponentID(saveId);
    cancelButton.setComponentID(cancelId);
    saveButton.setColour(juce::TextButton::buttonColourId, juce::Colour(0xff000000));
    saveButton.setColour(juce::TextButton::textColourOffId, juce::Colours::white);
    makeUnavailable(revertButton);
    makeUnavailable(saveButton);
    cancelButton.onClick = std::move(close);
}

// The panel does not take ownership: the buttons remain members of this object, which must live as
// long as they are to be shown.
void ConfigPanelActions::addTo(juce::Component& panel)
{
    for (juce::Button* button : { &revertButton, &saveButton, &cancelButton })
        panel.addAndMakeVisible(button);
}

void ConfigPanelActions::show()
{
    for (juce::Button* button : { &revertButton, &saveButton, &cancelButton })
        button->setVisible(true);
}

void ConfigPanelActions::layOut()
{
    revertButton.setBounds(revertBounds);
    saveButton.setBounds(saveBounds);
    cancelButton.setBounds(cancelBounds);
}

// Also used by panels for buttons of their own, so it must not depend on this object's state.
void ConfigPanelActions::makeUnavailable(juce::Button& button)
{
    button.setEnabled(false);
    button.setTooltip(unavailableTooltip);
}

} // namespace calyra
