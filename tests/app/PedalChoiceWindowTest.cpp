#include "app/QuestionBox.h"
#include "tests/app/WindowTestSupport.h"
#include "tests/support/QuestionBoxes.h"
#include "tests/support/TwoPedalBus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace calyra {
namespace {

bool logged(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class TwoPedalWindow : public test::WindowTest {
protected:
    test::TwoPedalBus pedals;
};

// With a stereo rig's two pedals attached, the window asks which one before
// it reads any presets, and the header names the one chosen.
TEST_F(TwoPedalWindow, AsksWhichPedalAtStartUpAndShowsTheOneChosen)
{
    juce::AlertWindow* question = openOnDesktopAsking(pedals.bus, QuestionBox::componentId);
    ASSERT_NE(question, nullptr) << "the question never took the keyboard";
    EXPECT_EQ(test::questionText(*question), MainComponent::whichPedalQuestion);

    test::answerQuestion(*question, QuestionBox::answerId("VL5007 (2.1.4)"));

    ASSERT_TRUE(test::pumpUntil([&] { return std::string(window->serialNumber()) == "VL5007"; }, 2000));
    EXPECT_EQ(window->pedalSession().chosenPedal().path, "sim:spare");
    EXPECT_TRUE(logged(logLines(), "[09:05:03] :  Two or more pedals are attached: choose one."));
}

// The header drops the pedal pulled out and the window connects to it again
// when it is plugged back in (the system's plug events handed in directly).
TEST_F(TwoPedalWindow, FollowsThePedalUnpluggedAndPluggedBackIn)
{
    pedals.spare.unplug();
    openOnDesktop(pedals.bus);
    ASSERT_EQ(std::string(window->serialNumber()), "VL4821");

    pedals.stage.unplug();
    window->pedalPlugged(HotPlugRule::Change::left);
    EXPECT_EQ(std::string(window->serialNumber()), "");
    EXPECT_TRUE(logged(logLines(), "[09:05:03] :  Pedal disconnected."));

    pedals.stage.plugIn();
    window->pedalPlugged(HotPlugRule::Change::arrived);
    EXPECT_EQ(std::string(window->serialNumber()), "VL4821");
    EXPECT_EQ(window->pedalSession().lastConnection().kind, ConnectionOutcome::Kind::application);
}

} // namespace
} // namespace calyra
