/*
 * Checks the undo and redo steps kept for a preset record that the caller owns. The caller hands
 * over the record as it is before a change and then changes it; undo and redo write the
 * neighbouring state back into that same record. A gesture brackets many changes into one step.
 * The tests give each state its own gain, so a comparison tells which state came back.
 */
#include "editing/EditHistory.h"

#include <gtest/gtest.h>

namespace calyra {
namespace {

// Records from this helper differ in one gain only, so equal records mean equal gains.
PresetRecord withGain(std::uint8_t gain)
{
    PresetRecord r = PresetRecord::withDefaults();
    r.setPeqGain(Channel::left, Band::at<0>(), gain);
    return r;
}

TEST(EditHistory, UndoAndRedoStepThroughChanges)
{
    EditHistory history;
    PresetRecord current = withGain(1);
    for (std::uint8_t g = 2; g <= 3; ++g) {
        // The state goes in before the change: the history ends up with gains 1 and 2, while 3
        // lives only in `current`.
        history.recordChange(current);
        current = withGain(g);
    }
    EXPECT_TRUE(history.undo(current));
    EXPECT_EQ(current, withGain(2));
    EXPECT_TRUE(history.undo(current));
    EXPECT_EQ(current, withGain(1));
    // With no step left, undo reports false and must leave the record untouched.
    EXPECT_FALSE(history.undo(current));
    EXPECT_EQ(current, withGain(1));
    EXPECT_TRUE(history.redo(current));
    EXPECT_TRUE(history.redo(current));
    EXPECT_EQ(current, withGain(3));
    EXPECT_FALSE(history.redo(current));
}

TEST(EditHistory, ANewChangeDropsTheRedoSteps)
{
    EditHistory history;
    PresetRecord current = withGain(1);
    history.recordChange(current);
    current = withGain(2);
    history.undo(current);
    // After the undo `current` is back at gain 1, so this records 1 again and gives up the way
    // forward to 2.
    history.recordChange(current);
    current = withGain(5);
    EXPECT_FALSE(history.canRedo());
    history.undo(current);
    EXPECT_EQ(current, withGain(1));
}

TEST(EditHistory, AGestureIsOneStepAndAnEmptyGestureNone)
{
    EditHistory history;
    PresetRecord current = withGain(1);
    history.beginGesture(current);
    // Eight changes are recorded inside the gesture, yet the single undo below goes straight back
    // to gain 1, the state at its beginning.
    for (std::uint8_t g = 2; g <= 9; ++g) {
        history.recordChange(current);
        current = withGain(g);
    }
    history.beginGesture(current); // nested: still the same step
    history.endGesture(current);
    history.endGesture(current);
    EXPECT_TRUE(history.undo(current));
    EXPECT_EQ(current, withGain(1));
    EXPECT_FALSE(history.canUndo());

    // Nothing changed between beginning and end, so no step may be left behind.
    history.beginGesture(current);
    history.endGesture(current);
    EXPECT_FALSE(history.canUndo());
}

TEST(EditHistory, UndoClosesAnOpenGestureFirst)
{
    EditHistory history;
    PresetRecord current = withGain(1);
    history.beginGesture(current);
    current = withGain(7);
    // The change to 7 was never passed to recordChange: undo has to find it by closing the gesture
    // that began at gain 1.
    EXPECT_TRUE(history.undo(current));
    EXPECT_EQ(current, withGain(1));
    // Closed: a change now makes a step of its own instead of joining the gesture.
    history.recordChange(current);
    EXPECT_TRUE(history.canUndo());
}

TEST(EditHistory, KeepsOnlyTheNewestStepsAndClears)
{
    EditHistory history(3);
    PresetRecord current = withGain(0);
    for (std::uint8_t g = 1; g <= 5; ++g) {
        history.recordChange(current);
        current = withGain(g);
    }
    // Gains 0 to 4 were recorded, but with a limit of 3 only 2, 3 and 4 remain, so the third undo
    // stops at 2.
    int steps = 0;
    while (history.undo(current))
        ++steps;
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(current, withGain(2));
    // The undo steps are used up by now and three redo steps are waiting, so it is the redo side
    // that shows the clearing.
    history.clear();
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
}

} // namespace
} // namespace calyra
