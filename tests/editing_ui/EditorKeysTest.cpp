/*
 * Drives the EQ editor window with real key presses, clicks, drags and wheel turns, then reads the
 * result from the model's current record. The tests share one pattern: copy the record, make a
 * gesture, compare, and undo to see how many steps the gesture left behind. They cover undo and
 * redo, the latch that the space bar switches, and the keys, wheel and double-clicks that edit a
 * band. Menus and some notifications arrive through the message loop, so it has to be pumped
 * before their effect is checked.
 */
#include "tests/editing_ui/EditorWindow.h"

#include "editing/ValueText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace calyra {
namespace {

using test::EditorWindow;

class EditorKeysTest : public testing::Test {
protected:
    // Looks the handle up by its id at each call. `band` counts from 0, so `handle(2)` is handle
    // 3.
    XYPadHandle& handle(unsigned band) { return window.find<XYPadHandle>(ParametricPlot::handleId(band)); }

    void dragHandle(unsigned band, juce::Point<int> offset)
    {
        const auto centre = handle(band).getLocalBounds().getCentre();
        pointer.drag(handle(band), centre, centre + offset);
    }

    // The newest visible popup menu on the desktop (a sub-menu opens over its parent).
    static juce::Component* openMenu()
    {
        // The search runs from the highest desktop index down, which is the front of the window
        // order, and gives null when no menu is visible.
        auto& desktop = juce::Desktop::getInstance();
        for (int index = desktop.getNumComponents() - 1; index >= 0; --index)
            if (auto* window = desktop.getComponent(index); window->getName() == "menu" && window->isVisible())
                return window;
        return nullptr;
    }

    // Right-clicks a handle and picks an item of its "Latch Value" menu with
    // the menu's keys.
    void chooseLatchItem(unsigned band, int itemId)
    {
        // The menus open and close through the message loop, so each stage waits for its menu
        // before typing the next key. The `ASSERT_` macros leave a function with a plain return,
        // which is why this one returns void.
        pointer.click(handle(band), juce::ModifierKeys::rightButtonModifier);
        ASSERT_TRUE(test::pumpUntil([] { return openMenu() != nullptr; }));
        juce::Component* menu = openMenu();
        // Down highlights the first item and Right opens its sub-menu.
        test::DesktopPointer(*menu).type(juce::KeyPress(juce::KeyPress::downKey));
        test::DesktopPointer(*menu).type(juce::KeyPress(juce::KeyPress::rightKey));
        ASSERT_TRUE(test::pumpUntil([menu] { return openMenu() != menu; })) << "the sub-menu opens";
        juce::Component* subMenu = openMenu();
        // Item ids count from 1 in menu order and the first item is already highlighted, so item 1
        // needs no Down and item 3 needs two.
        for (int item = 1; item < itemId; ++item)
            test::DesktopPointer(*subMenu).type(juce::KeyPress(juce::KeyPress::downKey));
        test::DesktopPointer(*subMenu).type(juce::KeyPress(juce::KeyPress::returnKey));
        ASSERT_TRUE(test::pumpUntil([] { return openMenu() == nullptr; }));
        // The chosen item's result can still be waiting in the message queue when the menus have
        // gone.
        test::pumpPostedMessages();
    }

    // The order matters: the window is built over the model and the pointer over the window, and
    // they are destroyed in reverse.
    EditingModel model;
    EditorWindow window { model };
    test::DesktopPointer pointer { window };
};

// `commandModifier` is Ctrl on Windows and Linux and Command on macOS.
const juce::KeyPress undoKey('z', juce::ModifierKeys::commandModifier, 0);

struct RedoKey {
    const char* name;
    juce::KeyPress key;
};

void PrintTo(const RedoKey& redo, std::ostream* out)
{
    *out << redo.name;
}

// Runs the same undo and redo test once for each redo key.
class UndoRedoKeys : public EditorKeysTest, public testing::WithParamInterface<RedoKey> { };

TEST_P(UndoRedoKeys, ADragIsOneStepThatTheKeysTakeBackAndRedo)
{
    // A copy, not a reference, so that it keeps the state from before the drag.
    const PresetRecord before = model.record().currentRecord();
    const auto handleBefore = handle(1).getBounds();
    dragHandle(1, { 80, 50 });
    const PresetRecord dragged = model.record().currentRecord();
    const auto handleDragged = handle(1).getBounds();
    // Stops here if the drag changed nothing, since the undo check below would then pass without
    // proving anything.
    ASSERT_NE(dragged, before);

    pointer.type(undoKey);

    EXPECT_EQ(model.record().currentRecord(), before);
    EXPECT_EQ(handle(1).getBounds(), handleBefore);

    pointer.type(GetParam().key);

    EXPECT_EQ(model.record().currentRecord(), dragged);
    // Placed from the stored band again, whose frequency is whole hertz.
    EXPECT_NEAR(handle(1).getX(), handleDragged.getX(), 1);
    // The height may also be a pixel off, because the stored gain is a whole byte step.
    EXPECT_NEAR(handle(1).getY(), handleDragged.getY(), 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, UndoRedoKeys,
    testing::Values(
        RedoKey { "CtrlShiftZ",
            juce::KeyPress('z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0) },
        RedoKey { "CtrlY", juce::KeyPress('y', juce::ModifierKeys::commandModifier, 0) }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A knob turn passes through many values but must be undone in one go.
TEST_F(EditorKeysTest, AKnobTurnIsOneUndoStep)
{
    const PresetRecord before = model.record().currentRecord();
    juce::Slider& gainKnob = window.find<juce::Slider>(BandKnobs::knobId(0));
    const auto centre = gainKnob.getLocalBounds().getCentre();
    pointer.drag(gainKnob, centre, centre.translated(0, -50), 10);
    ASSERT_NE(model.record().currentRecord(), before);

    pointer.type(undoKey);

    EXPECT_EQ(model.record().currentRecord(), before);
    // The knob has to follow the record back, not just the record itself.
    EXPECT_EQ(gainKnob.getValue(), before.peqGain(Channel::left, Band::at<1>()));
    // With nothing left to undo, the whole turn was a single step.
    EXPECT_FALSE(model.record().canUndo());
}

// Nothing latched: Space Space after a click on handle 3 leaves every band
// as it was and adds no undo step.
TEST_F(EditorKeysTest, WithNothingLatchedTheSpaceBarChangesNothing)
{
    // Leaves exactly one undo step, against which an extra one from the space bar would show.
    dragHandle(0, { 10, 10 });
    const PresetRecord dragged = model.record().currentRecord();
    pointer.click(handle(2));
    window.find<ParametricPlot>(ParametricPlot::componentId).grabKeyboardFocus();

    pointer.type(juce::KeyPress(juce::KeyPress::spaceKey));
    pointer.type(juce::KeyPress(juce::KeyPress::spaceKey));

    EXPECT_EQ(model.record().currentRecord(), dragged);
    // This undo has to lead away from the dragged state. Had a space press stored a step, it would
    // only have led back to that same state.
    pointer.type(undoKey);
    EXPECT_NE(model.record().currentRecord(), dragged);
    EXPECT_FALSE(model.record().canUndo());
}

// Latches band 1's frequency, drags the band away and switches between the two values with the
// space bar.
TEST_F(EditorKeysTest, HandleOneLatchesItsFrequencyAndTheSpaceBarBringsItBack)
{
    std::string debugLines;
    // Collects the model's debug lines, so the test can check that latching wrote one line and
    // nothing more.
    model.debugLines().setOutput([&](const char* line) { debugLines += line; });
    const auto latchedHz = model.record().currentRecord().peqFrequency(Channel::left, Band::at<0>());

    chooseLatchItem(0, XYPadHandle::latchFrequencyItem);

    EXPECT_TRUE(model.latch().latchFrequency());
    EXPECT_EQ(model.latch().latchRecord().peqFrequency(Channel::left, Band::at<0>()), latchedHz);
    EXPECT_EQ(debugLines, "Laatchhed val: 3\n");

    // A sideways drag, to change the frequency that is latched.
    dragHandle(0, { 120, 0 });
    const PresetRecord dragged = model.record().currentRecord();
    // The dragged frequency must differ from the latched one, or the switch below could not be
    // seen.
    ASSERT_NE(dragged.peqFrequency(Channel::left, Band::at<0>()), latchedHz);
    // Handle 3 selected: the space bar still switches band 1 only.
    pointer.click(handle(2));
    pointer.type(juce::KeyPress(juce::KeyPress::spaceKey));

    EXPECT_EQ(model.record().currentRecord().peqFrequency(Channel::left, Band::at<0>()), latchedHz);
    // The handle is expected where the plot mapping puts the latched frequency, so the picture
    // follows the record.
    EXPECT_EQ(handle(0).getX(), model.curves().plotMapping().handleX(latchedHz));
    EXPECT_EQ(model.record().currentRecord().peqGain(Channel::left, Band::at<2>()),
        dragged.peqGain(Channel::left, Band::at<2>()));

    // A second press switches back, and the whole record has to match the dragged one, not just
    // the frequency.
    pointer.type(juce::KeyPress(juce::KeyPress::spaceKey));

    EXPECT_EQ(model.record().currentRecord(), dragged);
    EXPECT_EQ(
        handle(0).getX(), model.curves().plotMapping().handleX(dragged.peqFrequency(Channel::left, Band::at<0>())));
}

// Makes four kinds of edit on band 3 and keeps a copy of the record after the wheel and after the
// key, so that the undo steps can be checked one by one at the end.
TEST_F(EditorKeysTest, TheWheelADoubleClickAndTheArrowKeysEditTheBandUnderTheHandleEachUndoable)
{
    constexpr Band band3 = Band::at<2>();
    const PresetRecord start = model.record().currentRecord();
    const unsigned qBefore = start.peqQ(Channel::left, band3);

    pointer.wheel(handle(band3.index()), handle(band3.index()).getLocalBounds().getCentre(), 3);
    // Each wheel notch is one Q byte.
    EXPECT_EQ(model.record().currentRecord().peqQ(Channel::left, band3), qBefore + 3);
    const PresetRecord afterWheel = model.record().currentRecord();

    pointer.type(juce::KeyPress(juce::KeyPress::upKey));
    // Five gain bytes of 0.2 dB make one decibel.
    EXPECT_EQ(model.record().currentRecord().peqGain(Channel::left, band3), start.peqGain(Channel::left, band3) + 5)
        << "up: one decibel";
    const PresetRecord afterKey = model.record().currentRecord();

    // Moves the band first, so the double-click has a changed frequency and gain to reset.
    dragHandle(band3.index(), { 40, -20 });
    pointer.doubleClick(handle(band3.index()));
    test::pumpPostedMessages();
    EXPECT_EQ(
        model.record().currentRecord().peqFrequency(Channel::left, band3), start.peqFrequency(Channel::left, band3));
    EXPECT_EQ(ValueText::gainOfByte(model.record().currentRecord().peqGain(Channel::left, band3)), "0.0 dB") << "flat";
    EXPECT_EQ(ValueText::qOfByte(model.record().currentRecord().peqQ(Channel::left, band3)), "Q 0.69")
        << "the peak's neutral Q";

    // Back through the double-click, the drag, the key and the wheel gesture.
    ASSERT_TRUE(model.record().undo());
    // Two undos take back the double-click and the drag, which brings back the state after the
    // key.
    ASSERT_TRUE(model.record().undo());
    EXPECT_EQ(model.record().currentRecord(), afterKey);
    ASSERT_TRUE(model.record().undo());
    EXPECT_EQ(model.record().currentRecord(), afterWheel);
    ASSERT_TRUE(model.record().undo());
    EXPECT_EQ(model.record().currentRecord(), start) << "the three notches were one step";
}

// On a high-pass band a double-click on the gain and Q knobs gives a flat
// band, not a resonant peak off the top of the plot.
TEST_F(EditorKeysTest, ADoubleClickOnAKnobMakesTheBandFlat)
{
    // The model call changes the type of band 1. The click then selects that band, because the
    // knobs edit the selected one.
    model.bands().chooseBandType(0, 1);
    pointer.click(handle(0));
    // Knob 0 is the gain and knob 1 the Q. Each is turned away from its value first, so that the
    // double-click has something to reset.
    for (unsigned knob : { 0u, 1u }) {
        juce::Slider& slider = window.find<juce::Slider>(BandKnobs::knobId(knob));
        const auto centre = slider.getLocalBounds().getCentre();
        pointer.drag(slider, centre, centre.translated(0, -40), 6);
        pointer.doubleClick(slider);
        test::pumpPostedMessages();
    }

    EXPECT_EQ(ValueText::gainOfByte(model.record().currentRecord().peqGain(Channel::left, Band::at<0>())), "0.0 dB");
    EXPECT_EQ(ValueText::qOfByte(model.record().currentRecord().peqQ(Channel::left, Band::at<0>())), "Q 0.69");
}

// Click handle 3, Page Up: its band narrows a step; the wheel over the plot
// beside it widens it again; each an undo step of its own.
TEST_F(EditorKeysTest, PageKeysAndTheWheelOverThePlotChangeTheClickedBandsQ)
{
    constexpr Band band3 = Band::at<2>();
    const unsigned qBefore = model.record().currentRecord().peqQ(Channel::left, band3);
    pointer.click(handle(band3.index()));

    pointer.type(juce::KeyPress(juce::KeyPress::pageUpKey));
    EXPECT_EQ(model.record().currentRecord().peqQ(Channel::left, band3), qBefore + 1);

    auto& plot = window.find<ParametricPlot>(ParametricPlot::componentId);
    // Near the bottom left corner of the plot. Two notches down take the Q from one step above its
    // start to one step below.
    pointer.wheel(plot, { 12, plot.getHeight() - 12 }, -2);
    EXPECT_EQ(model.record().currentRecord().peqQ(Channel::left, band3), qBefore - 1);

    // One undo takes back both notches but not Page Up, so the result is one step above the start
    // again.
    ASSERT_TRUE(model.record().undo());
    EXPECT_EQ(model.record().currentRecord().peqQ(Channel::left, band3), qBefore + 1);
}

} // namespace
} // namespace calyra
