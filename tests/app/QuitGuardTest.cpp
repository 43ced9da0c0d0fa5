/*
 * Checks when the program may quit. Each test calls requestQuit with a callback that counts its
 * calls: with no modal window the callback runs at once, while a progress window or an open
 * question holds it back. What the user is told differs between those two cases.
 */
#include "app/QuitGuard.h"

#include "tests/app/WindowTestSupport.h"
#include "tests/support/QuestionBoxes.h"

#include <gtest/gtest.h>

namespace calyra {
namespace {

class QuitPolicy : public test::WindowTest {
protected:
    test::AbsentPedal absent;
    int quits = 0;
    std::function<void()> quit = [this] { ++quits; };
};

TEST_F(QuitPolicy, QuitsAtOnceWithoutAModalWindow)
{
    openWindow(absent);
    // A box left modal by the opening of the window would turn the expected quit into a refusal.
    test::dismissAllBoxes();

    EXPECT_TRUE(QuitGuard::requestQuit(*window, quit));
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(test::boxesTitled("Velmora Firmware Updater").empty());
}

TEST_F(QuitPolicy, RefusesWhileAProgressWindowIsUpAndSaysGoBack)
{
    openWindow(absent);
    window->progressWindow().show("Firmware Update");

    EXPECT_FALSE(QuitGuard::requestQuit(*window, quit));
    EXPECT_EQ(quits, 0);
    const std::vector<std::string> boxes = test::boxesTitled("Velmora Firmware Updater");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Updating still on process. Please do not close the program just yet."), std::string::npos);
    // The argument false asks whether the window is modal at all, not whether it is the foremost
    // one: the refusal box now lies over it.
    EXPECT_TRUE(window->progressWindow().box()->isCurrentlyModal(false));
}

// An open question is no running job: closing the window brings the
// question forward, without words of an update under way.
TEST_F(QuitPolicy, AnOpenQuestionComesForwardInsteadOfTheUpdateWords)
{
    openWindow(absent);
    test::dismissAllBoxes();
    QuestionBox questions(*window);
    questions.ask(
        { "The edits of preset 4 are not written to the pedal. Write them first?", { "Write", "Discard", "Cancel" } },
        [](std::size_t) {});
    juce::AlertWindow* question = test::shownQuestionBox(QuestionBox::componentId);
    ASSERT_NE(question, nullptr);

    EXPECT_FALSE(QuitGuard::requestQuit(*window, quit));
    // Gives a refusal box that was only posted the chance to appear before the test says there is
    // none.
    test::pumpPostedMessages();

    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(test::boxesTitled(messageBoxTitle).empty());
    EXPECT_TRUE(question->isCurrentlyModal(false));
    // Ends the question, so that it does not stay modal after the test.
    question->exitModalState(0);
}

TEST(QuitPolicyBox, OffersOnlyGoBack)
{
    const juce::MessageBoxOptions box = QuitGuard::refusalBox();
    EXPECT_EQ(box.getNumButtons(), 1);
    EXPECT_EQ(box.getButtonText(0), "Go back");
    EXPECT_EQ(box.getIconType(), juce::MessageBoxIconType::InfoIcon);
}

} // namespace
} // namespace calyra
