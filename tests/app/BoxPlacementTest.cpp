/*
 * Checks where the main window's boxes land on the screen. A parameterised test opens each listed
 * box over a window moved away from the corner and expects it centred there; two more tests cover
 * a progress box that grows near the top edge and a long question that must fit whole. The window
 * has to be on the desktop before positions are compared, since the checks use screen coordinates.
 */
#include "tests/app/WindowTestSupport.h"
#include "tests/support/QuestionBoxes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

namespace calyra {
namespace {

// A box the main window opens, by its title.
struct BoxCase {
    const char* name;
    // A plain function pointer, so a case's lambda can capture nothing; it gets the window as an
    // argument because the cases are built before any window exists.
    void (*open)(MainComponent& window);
};

// GoogleTest finds this by its name and argument types; without it, a failure would print the case
// as raw bytes.
void PrintTo(const BoxCase& boxCase, std::ostream* out)
{
    *out << boxCase.name;
}

// Skips hidden boxes, so one that was closed but not yet deleted is not taken for an open one.
juce::AlertWindow* visibleBoxTitled(const juce::String& title)
{
    for (int index = 0; index < juce::TopLevelWindow::getNumTopLevelWindows(); ++index) {
        auto* box = dynamic_cast<juce::AlertWindow*>(juce::TopLevelWindow::getTopLevelWindow(index));
        if (box != nullptr && box->isVisible() && box->getName() == title)
            return box;
    }
    return nullptr;
}

juce::Rectangle<int> screenArea()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
}

class BoxPlacement : public test::WindowTest {
protected:
    // The main window where the user moved it.
    void openWindowAt(juce::Point<int> topLeft)
    {
        openWindow(absent);
        // Boxes left from opening the window are dismissed first, so that none is mistaken for the
        // box under test.
        test::dismissAllBoxes();
        window->addToDesktop(0);
        window->setTopLeftPosition(topLeft);
        window->setVisible(true);
    }

    void expectCentredOnTheWindow(const juce::AlertWindow& box)
    {
        const juce::Point<int> windowCentre = window->getScreenBounds().getCentre();
        const juce::Rectangle<int> boxBounds = box.getScreenBounds();
        // One pixel is allowed because halving whole numbers rounds down: a box 301 wide at x 449
        // has its centre at 599, while a window 400 wide at x 400 has it at 600.
        EXPECT_LE(std::abs(boxBounds.getCentreX() - windowCentre.x), 1) << boxBounds.toString();
        EXPECT_LE(std::abs(boxBounds.getCentreY() - windowCentre.y), 1) << boxBounds.toString();
        EXPECT_TRUE(screenArea().contains(boxBounds)) << boxBounds.toString();
    }

    test::AbsentPedal absent;
};

class EveryBox : public BoxPlacement, public ::testing::WithParamInterface<BoxCase> { };

TEST_P(EveryBox, OpensCentredOnTheMainWindow)
{
    openWindowAt({ 400, 500 });
    GetParam().open(*window);
    juce::AlertWindow* box = nullptr;
    ASSERT_TRUE(test::pumpUntil([&] { return (box = visibleBoxTitled(GetParam().name)) != nullptr; }, 2000));
    expectCentredOnTheWindow(*box);
}

INSTANTIATE_TEST_SUITE_P(Boxes, EveryBox,
    ::testing::Values(BoxCase { "Restore", [](MainComponent& window) { window.progressWindow().show("Restore"); } },
        BoxCase { "About", [](MainComponent& window) { window.aboutBox().show(); } },
        BoxCase { "Calyra", [](MainComponent& window) { window.presetFiles().backup(); } },
        BoxCase { "Velmora Firmware Updater",
            [](MainComponent& window) {
                window.reporter().showMessage("Velmora Firmware Updater", "Firmware update completed.");
            } }),
    [](const ::testing::TestParamInfo<BoxCase>& caseInfo) {
        // GoogleTest allows no spaces in test names, so "Velmora Firmware Updater" becomes
        // "VelmoraFirmwareUpdater".
        return juce::String(caseInfo.param.name).removeCharacters(" ").toStdString();
    });

// Near the top of the screen, the "Close" button of a failed job used to
// push the window's title bar off the screen.
TEST_F(BoxPlacement, AProgressWindowThatGainsItsCloseButtonStaysOnScreen)
{
    openWindowAt({ 0, 0 });
    window->progressWindow().show("Firmware Update");
    window->progressWindow().offerClose();
    // The bounds are worth reading only once the button is there, since adding it is what makes
    // the box grow.
    ASSERT_TRUE(test::pumpUntil([this] { return window->progressWindow().box()->getNumButtons() == 1; }, 2000));
    const juce::Rectangle<int> boxBounds = window->progressWindow().box()->getScreenBounds();
    EXPECT_TRUE(screenArea().contains(boxBounds)) << boxBounds.toString();
}

// A long question with long answers shows whole: its text and every answer
// inside the box, the box on the screen.
TEST_F(BoxPlacement, AQuestionShowsItsWholeTextAndEveryAnswer)
{
    openWindowAt({ 100, 100 });
    QuestionBox questions(*window);
    questions.ask({ "No automatic backup of the presets could be made (the pedal runs its bootloader, where its "
                    "presets cannot be read). Nothing has been changed.\n\nGo on without a backup?",
                      { "Go on without a backup", "Stop" } },
        [](std::size_t) {});
    juce::AlertWindow* box = nullptr;
    ASSERT_TRUE(
        test::pumpUntil([&] { return (box = test::shownQuestionBox(QuestionBox::componentId)) != nullptr; }, 2000));
    // A child's bounds are relative to the box, hence the box's local bounds here and its screen
    // bounds below.
    for (juce::Component* child : box->getChildren())
        EXPECT_TRUE(box->getLocalBounds().contains(child->getBounds()))
            << child->getComponentID() << " at " << child->getBounds().toString() << " in "
            << box->getLocalBounds().toString();
    EXPECT_TRUE(screenArea().contains(box->getScreenBounds())) << box->getScreenBounds().toString();
    // Ends the modal state while `questions` still exists.
    box->exitModalState(0);
}

} // namespace
} // namespace calyra
