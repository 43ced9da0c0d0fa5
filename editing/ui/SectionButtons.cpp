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
    peqSectionButton.setComponentID(peqSectionButtonId);
    otherSectionButton.setComponentID(otherSectionButtonId);
    singleSectionButton.setComponentID(singleSectionButtonId);
    peqSectionButton.setConnectedEdges(juce::Button::ConnectedOnRight);
    otherSectionButton.setConnectedEdges(juce::Button::ConnectedOnLeft);
    peqSectionButton.onClick = [this] { model.pages().clickParametricSection(); };
    otherSectionButton.onClick = [this] { model.pages().clickOtherSection(); };
    // With one EQ there is no other page: the single button only names it.
    singleSectionButton.setInterceptsMouseClicks(false, false);
    addChildComponent(peqSectionButton);
    addChildComponent(otherSectionButton);
    addChildComponent(singleSectionButton);
    showSections();
}

void SectionButtons::showSections()
{
    const auto sections = model.pages().sectionButtons();
    peqSectionButton.setVisible(sections.combined);
    otherSectionButton.setVisible(sections.combined);
    singleSectionButton.setVisible(!sections.combined);
    otherSectionButton.setButtonText(sections.otherText);
    singleSectionButton.setButtonText(sections.singleText);
    peqSectionButton.setToggleState(sections.combined && sections.parametricOn, juce::dontSendNotification);
    otherSectionButton.setToggleState(sections.combined && !sections.parametricOn, juce::dontSendNotification);
    singleSectionButton.setToggleState(!sections.combined, juce::dontSendNotification);
}

void SectionButtons::resized()
{
    auto area = getLocalBounds();
    singleSectionButton.setBounds(area);
    peqSectionButton.setBounds(area.removeFromLeft(area.getWidth() / 2));
    otherSectionButton.setBounds(area);
}

} // namespace calyra
