#include "tests/app/WindowTestSupport.h"

#include "app/QuestionBox.h"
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
    // "Menu" keeps the focus its click gives it while the menu opens a dialog.
    auto& menu = test::descendant<juce::Component>(*window, "menuButton");
    menu.grabKeyboardFocus();
    ASSERT_TRUE(menu.hasKeyboardFocus(false));

    GetParam().openAndClose(*window, *pointer);

    EXPECT_TRUE(test::pumpUntil([&] { return window->getPeer()->isFocused(); }, 2000))
        << "the keyboard stayed away from the window";
    EXPECT_TRUE(menu.hasKeyboardFocus(false));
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

INSTANTIATE_TEST_SUITE_P(Boxes, KeyboardAfterABox,
    ::testing::Values(ClosedBox { "question", answerCancel }, ClosedBox { "about", closeAbout },
        ClosedBox { "history", closeHistory }),
    [](const ::testing::TestParamInfo<ClosedBox>& boxCase) { return std::string(boxCase.param.name); });

} // namespace
} // namespace calyra
