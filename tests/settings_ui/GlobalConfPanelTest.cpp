/*
 * Drives the global configuration panel inside a desktop window with clicks and key presses, then
 * checks what is visible, enabled and described. The fixture looks children up by component id,
 * and the tests go through the two pages, the cable choice, the favorite function and the action
 * buttons. Where a choice is made by keyboard, the message loop has to run before its effects can
 * be read.
 */
#include "settings/ui/GlobalConfigPanel.h"
#include "tests/support/DesktopEvents.h"
#include "tests/support/DesktopWindow.h"
#include "tests/support/MessageLoop.h"

#include <gtest/gtest.h>

namespace calyra {
namespace {

class GlobalConfPanel : public ::testing::Test {
protected:
    // findChildWithID looks at direct children only, so a control moved into a nested component
    // would no longer be found.
    juce::Component& child(const juce::String& id)
    {
        juce::Component* found = panel.findChildWithID(id);
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }
    // The cast to a reference throws std::bad_cast if the id belongs to another kind of component.
    juce::ComboBox& combo(const juce::String& id) { return dynamic_cast<juce::ComboBox&>(child(id)); }
    juce::ComboBox& switchFunction(int index) { return combo(GlobalConfigPanel::switchFunctionId(index)); }

    // True only when all seven are visible. A false result would prove just one of them hidden, so
    // tests for the hidden state ask a single child instead.
    bool sectionsShown()
    {
        for (int section = 0; section < 7; ++section)
            if (!child(GlobalConfigPanel::sectionId(section)).isVisible())
                return false;
        return true;
    }
    bool switchFunctionsShown()
    {
        return switchFunction(0).isVisible() && switchFunction(1).isVisible() && switchFunction(2).isVisible();
    }

    // The window is built from the panel, so the panel is declared first; members are destroyed in
    // reverse order, which takes the window down before it.
    GlobalConfigPanel panel;
    test::DesktopWindow window { panel };
    test::DesktopEvents events;
};

TEST_F(GlobalConfPanel, OpensOnPageOneAndThePageButtonsSwitchBetweenSectionsAndSwitchFunctions)
{
    EXPECT_EQ(panel.currentPage(), 1);
    EXPECT_TRUE(sectionsShown());
    EXPECT_FALSE(switchFunction(0).isVisible());
    EXPECT_EQ(combo(GlobalConfigPanel::sectionId(0)).getItemText(0), "64");

    events.clickCentre(child(GlobalConfigPanel::pageButtonId(2)));

    EXPECT_EQ(panel.currentPage(), 2);
    EXPECT_TRUE(switchFunctionsShown());
    EXPECT_FALSE(child(GlobalConfigPanel::sectionId(0)).isVisible());
    EXPECT_FALSE(child(GlobalConfigPanel::auxInputId).isVisible());
    EXPECT_FALSE(child(GlobalConfigPanel::testId).isVisible());
    // The save, cancel and revert buttons belong to both pages, unlike the test button checked
    // above.
    for (const char* id : { ConfigPanelActions::saveId, ConfigPanelActions::cancelId, ConfigPanelActions::revertId })
        EXPECT_TRUE(child(id).isVisible()) << id;

    events.clickCentre(child(GlobalConfigPanel::pageButtonId(1)));

    EXPECT_EQ(panel.currentPage(), 1);
    EXPECT_TRUE(sectionsShown());
    EXPECT_FALSE(switchFunction(2).isVisible());
}

TEST_F(GlobalConfPanel, TheMonoCableDisablesTheFirstAndThirdSwitchFunctionsUntilTheStereoCableIsChosenAgain)
{
    auto& auxInput = combo(GlobalConfigPanel::auxInputId);

    // Synchronous notification runs the box's listeners before the call returns, so the switch
    // functions can be checked without pumping messages. Id 2 is the mono cable and id 1 the
    // stereo cable.
    auxInput.setSelectedId(2, juce::sendNotificationSync);

    EXPECT_FALSE(switchFunction(0).isEnabled());
    EXPECT_TRUE(switchFunction(1).isEnabled());
    EXPECT_FALSE(switchFunction(2).isEnabled());

    auxInput.setSelectedId(1, juce::sendNotificationSync);

    EXPECT_TRUE(switchFunction(0).isEnabled());
    EXPECT_TRUE(switchFunction(2).isEnabled());
}

TEST_F(GlobalConfPanel, FavoriteChosenWithTheKeyboardEnablesTheFavoriteBoxAndDescribesItself)
{
    auto& favoriteBox = combo(GlobalConfigPanel::favoritePresetId);
    auto& description = dynamic_cast<juce::Label&>(child(GlobalConfigPanel::functionDescriptionId));
    ASSERT_FALSE(favoriteBox.isEnabled());
    // A component can take the keyboard focus only while it is showing, so page 2 has to be opened
    // before the focus is grabbed.
    events.clickCentre(child(GlobalConfigPanel::pageButtonId(2)));
    switchFunction(1).grabKeyboardFocus();

    for (int step = 0; step < 7; ++step)
        events.key(panel, juce::KeyPress(juce::KeyPress::downKey));
    // The selected id can change before the box has told its listeners, which it does through a
    // posted message. Waiting for the id alone is therefore not enough; the second pump delivers
    // the notification that updates the favorite box and the description.
    ASSERT_TRUE(test::pumpUntil([&] { return switchFunction(1).getSelectedId() == 7; }));
    test::pumpPostedMessages();

    EXPECT_TRUE(favoriteBox.isEnabled());
    EXPECT_EQ(description.getText(), "> Favorite Preset,  < Hold : for Auto-Swell >");

    // One step further leaves the favorite function, which must disable the box again and replace
    // the description.
    events.key(panel, juce::KeyPress(juce::KeyPress::downKey));
    ASSERT_TRUE(test::pumpUntil([&] { return switchFunction(1).getSelectedId() != 7; }));
    test::pumpPostedMessages();

    EXPECT_FALSE(favoriteBox.isEnabled());
    EXPECT_EQ(description.getText(), "> Cuts delay time by 3/4, only when switch is held down.");
}

TEST_F(GlobalConfPanel, CancelClosesAndTheActionsThatNeedThePedalSayWhyTheyAreDisabled)
{
    int closes = 0;
    panel.onClose = [&] { ++closes; };

    events.clickCentre(child(ConfigPanelActions::cancelId));

    EXPECT_EQ(closes, 1);
    for (const char* id : { ConfigPanelActions::saveId, ConfigPanelActions::revertId, GlobalConfigPanel::testId }) {
        auto& button = dynamic_cast<juce::TextButton&>(child(id));
        EXPECT_FALSE(button.isEnabled()) << id;
        EXPECT_EQ(button.getTooltip(), ConfigPanelActions::unavailableTooltip) << id;
    }
}

} // namespace
} // namespace calyra
