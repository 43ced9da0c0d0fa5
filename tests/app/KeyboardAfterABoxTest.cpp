#include "tests/app/WindowTestSupport.h"

#include "app/QuestionBox.h"
#include "presets/ui/LocalPresetPanel.h"
#include "tests/support/ComponentSearch.h"
#include "tests/support/DesktopPointer.h"
#include "tests/support/QuestionBoxes.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace calyra {
namespace {

constexpr int historyItem = 5;

// A box or dialog of the window, opened and closed the user's way.
struct ClosedBox {
    const char* name;
    // The face of the window that opens the box: the editor's, or the updater's.
    bool onTheEditorFace;
    // The control that has the keyboard as the box opens: "Menu", or the
    // button whose click opened it.
    const char* focusedControl;
    std::function<void(MainComponent& window, test::DesktopPointer& pointer)> openAndClose;
};

void PrintTo(const ClosedBox& box, std::ostream* out)
{
    *out << box.name;
}

// Once a box has closed, the window has the keyboard again, at the control
// that had it: a key (Ctrl+S) works at once, without a click first. Without a
// window manager nothing else gives the focus back.
class KeyboardAfterABox : public test::WindowTest, public ::testing::WithParamInterface<ClosedBox> {
protected:
    SimulatedPedal simulator;
};

TEST_P(KeyboardAfterABox, ComesBackToTheControlThatHadIt)
{
    openOnDesktop(simulator);
    window->showEditorFace(GetParam().onTheEditorFace);
    test::descendant<juce::Component>(*window, "menuButton").grabKeyboardFocus();

    GetParam().openAndClose(*window, *pointer);

    EXPECT_TRUE(test::pumpUntil([&] { return window->getPeer()->isFocused(); }))
        << "the keyboard stayed away from the window";
    // A window manager may move the keyboard to a window of its own and back
    // as it forgets the box: the window hears of its return a moment after
    // the system counts it as focused, and gives the control its keys then.
    auto& control = test::descendant<juce::Component>(*window, GetParam().focusedControl);
    EXPECT_TRUE(test::pumpUntil([&] { return control.hasKeyboardFocus(false); }))
        << GetParam().focusedControl << " never had the keys again";
}

void answerCancel(MainComponent& window, test::DesktopPointer&)
{
    QuestionBox questions(window);
    questions.ask({ "Go on?", { "Go on", "Cancel" } }, [](std::size_t) {});
    juce::AlertWindow* box = nullptr;
    ASSERT_TRUE(test::pumpUntil(
        [&] {
            return (box = test::shownQuestionBox(QuestionBox::componentId)) != nullptr && box->getPeer()->isFocused();
        },
        2000));
    test::answerQuestion(*box, QuestionBox::answerId("Cancel"));
}

void closeAbout(MainComponent& window, test::DesktopPointer&)
{
    window.aboutBox().show();
    juce::AlertWindow* about = window.aboutBox().box();
    ASSERT_TRUE(test::pumpUntil([&] { return about->getPeer() != nullptr && about->getPeer()->isFocused(); }, 2000));
    test::DesktopPointer(*about).click(window.aboutBox().prompt().okButton());
}

void closeHistory(MainComponent& window, test::DesktopPointer& pointer)
{
    test::chooseFromMenu(pointer, window, historyItem);
    ASSERT_TRUE(test::pumpUntil(
        [&] { return window.historyDialog() != nullptr && window.historyDialog()->getPeer()->isFocused(); }, 2000));
    juce::DialogWindow& dialog = *window.historyDialog();
    test::DesktopPointer(dialog).click(test::descendant<juce::Component>(dialog, "closeHistoryButton"));
}

// The box of a message the window shows (a backup written, a job's end).
void closeInformation(MainComponent& window, test::DesktopPointer&)
{
    window.reporter().showInformation("Backup written.");
    juce::AlertWindow* box = nullptr;
    ASSERT_TRUE(test::pumpUntil(
        [&] {
            for (int index = 0; index < juce::TopLevelWindow::getNumTopLevelWindows(); ++index)
                if (auto* shown = dynamic_cast<juce::AlertWindow*>(juce::TopLevelWindow::getTopLevelWindow(index));
                    shown != nullptr && shown->getName() == "Information" && shown->getPeer() != nullptr
                    && shown->getPeer()->isFocused())
                    box = shown;
            return box != nullptr;
        },
        2000));
    juce::Component* ok = nullptr;
    for (juce::Component* child : box->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*>(child); button != nullptr && button->getButtonText() == "OK")
            ok = button;
    ASSERT_NE(ok, nullptr);
    test::DesktopPointer(*box).click(*ok);
}

// The name asked for a local preset kept with "+".
void cancelLocalPresetName(MainComponent& window, test::DesktopPointer& pointer)
{
    pointer.click(test::descendant<juce::Component>(window, LocalPresetPanel::addButtonId));
    juce::AlertWindow* box = nullptr;
    ASSERT_TRUE(test::pumpUntil(
        [&] {
            return (box = test::shownQuestionBox(LocalPresetPanel::nameBoxId)) != nullptr
                && box->getPeer()->isFocused();
        },
        2000));
    test::answerQuestion(*box, LocalPresetPanel::nameCancelId);
}

INSTANTIATE_TEST_SUITE_P(Boxes, KeyboardAfterABox,
    ::testing::Values(ClosedBox { "question", false, "menuButton", answerCancel },
        ClosedBox { "about", false, "menuButton", closeAbout },
        ClosedBox { "history", false, "menuButton", closeHistory },
        ClosedBox { "information", false, "menuButton", closeInformation },
        ClosedBox { "localPresetName", true, LocalPresetPanel::addButtonId, cancelLocalPresetName }),
    [](const ::testing::TestParamInfo<ClosedBox>& boxCase) { return std::string(boxCase.param.name); });

// A click on "Menu" right after its menu closed opens it again: the window
// still counts as active, or the new menu would close at once.
TEST_F(KeyboardAfterABox, MenuOpensAgainRightAfterItsMenuClosed)
{
    openOnDesktop(simulator);
    auto& menuButton = test::descendant<juce::Component>(*window, "menuButton");
    pointer->click(menuButton);
    juce::Component* menu = nullptr;
    ASSERT_TRUE(test::pumpUntil([&] { return (menu = test::shownMenu(*window)) != nullptr; }, 2000));
    test::DesktopPointer(*menu).type(juce::KeyPress(juce::KeyPress::escapeKey));
    ASSERT_TRUE(test::pumpUntil([&] { return test::shownMenu(*window) == nullptr; }, 2000));

    pointer->click(menuButton);

    EXPECT_TRUE(test::pumpUntil([&] { return test::shownMenu(*window) != nullptr; }, 2000));
    // What keeps a menu open: a menu closes itself once the program is no
    // longer the one the system counts as active.
    EXPECT_TRUE(juce::Process::isForegroundProcess());
}

} // namespace
} // namespace calyra
