/*
 * Serves two layouts with three buttons: a connected pair for a combined mode, one full-width
 * button for a single EQ. showSections takes visibility, titles and lit state from one
 * sectionButtons result, at construction and after page or record changes. A click on the pair
 * goes to the model and leaves the buttons' toggle state alone until the next refresh.
 */
#include "editing/ui/SectionButtons.h"

namespace calyra {

namespace {

constexpr EditChanges::Changes sectionChanges = EditChanges::pageChanged | EditChanges::recordChanged;

}

SectionButtons::SectionButtons(EditingModel& editingModel)
    : model(editingModel)
    , subscription(editingModel, [this](EditChanges::Changes changes) {
        if ((changes & sectionChanges) != 0)
            showSections();
    })
{
    setComponentID(componentId);
    parametricSectionButton.setComponentID(parametricSectionButtonId);
    otherSectionButton.setComponentID(otherSectionButtonId);
    singleSectionButton.setComponentID(singleSectionButtonId);
    parametricSectionButton.setConnectedEdges(juce::Button::ConnectedOnRight);
    otherSectionButton.setConnectedEdges(juce::Button::ConnectedOnLeft);
    parametricSectionButton.onClick = [this] { model.pages().clickParametricSection(); };
    otherSectionButton.onClick = [this] { model.pages().clickOtherSection(); };
    // With one EQ there is no other page: the single button only names it.
    singleSectionButton.setInterceptsMouseClicks(false, false);
    // All three start hidden; showSections reveals either the pair or the single button.
    addChildComponent(parametricSectionButton);
    addChildComponent(otherSectionButton);
    addChildComponent(singleSectionButton);
    showSections();
}

void SectionButtons::showSections()
{
    const auto sections = model.pages().sectionButtons();
    parametricSectionButton.setVisible(sections.combined);
    otherSectionButton.setVisible(sections.combined);
    singleSectionButton.setVisible(!sections.combined);
    otherSectionButton.setButtonText(sections.otherText);
    singleSectionButton.setButtonText(sections.singleText);
    // One flag and its negation light the pair, so in a combined mode exactly one of the two is
    // on. In a single mode both are off and the single button is on.
    parametricSectionButton.setToggleState(sections.combined && sections.parametricOn, juce::dontSendNotification);
    otherSectionButton.setToggleState(sections.combined && !sections.parametricOn, juce::dontSendNotification);
    singleSectionButton.setToggleState(!sections.combined, juce::dontSendNotification);
}

void SectionButtons::resized()
{
    auto area = getLocalBounds();
    // The single button may cover the pair's area because they are not visible together.
    singleSectionButton.setBounds(area);
    // removeFromLeft shrinks the area, so the right button takes the rest: a width of 101 is split
    // into 50 and 51.
    parametricSectionButton.setBounds(area.removeFromLeft(area.getWidth() / 2));
    otherSectionButton.setBounds(area);
}

} // namespace calyra
