/*
 * Checks that the EQ editor window and the record agree on which page, band types and simple model
 * are chosen. Most tests work the controls as a user would, with Tab, arrow keys and clicks, then
 * compare the stored mode word and the visibility of plots, knobs and buttons. The last one goes
 * the other way: it loads a record and checks that the controls follow without changing it. Combo
 * boxes report a change through the message loop, so it is pumped before anything is compared.
 */
#include "tests/editing_ui/EditorWindow.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace calyra {
namespace {

using test::EditorWindow;
using test::pumpPostedMessages;

class EditorPagesTest : public testing::Test {
protected:
    // `isVisible` is the component's own flag and ignores its parents, so a child can count as
    // shown on a hidden page.
    bool shown(const juce::String& id) { return window.find<juce::Component>(id).isVisible(); }
    juce::ComboBox& modeBox() { return window.find<juce::ComboBox>(EqModeSelector::modeBoxId); }
    juce::ComboBox& bandTypeBox(unsigned band)
    {
        return window.find<juce::ComboBox>(BandTypeBoxes::bandTypeBoxId(band));
    }
    juce::TextButton& button(const juce::String& id) { return window.find<juce::TextButton>(id); }
    XYPadHandle& handle(unsigned band) { return window.find<XYPadHandle>(ParametricPlot::handleId(band)); }

    // Arrow keys step a focused combo box through its items.
    // Chooses `box` with Tab, as a user does (Shift+Tab away from it and Tab
    // back), then steps through its items with the arrow keys.
    void stepItems(juce::ComboBox& box, int steps)
    {
        // Focus is first put on the box, then moved away and back by key, so the last change of
        // focus comes from Tab. A negative `steps` goes up the list and zero types no arrow.
        box.grabKeyboardFocus();
        pointer.type(juce::KeyPress(juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0));
        pointer.type(juce::KeyPress(juce::KeyPress::tabKey));
        // `false` leaves out child components: the box itself must have the focus to receive the
        // arrows.
        ASSERT_TRUE(box.hasKeyboardFocus(false));
        const juce::KeyPress arrow(steps > 0 ? juce::KeyPress::downKey : juce::KeyPress::upKey);
        for (int step = 0; step < std::abs(steps); ++step)
            pointer.type(arrow);
        // Delivers the change notifications of the box, without which the model would not have the
        // choice yet.
        pumpPostedMessages();
    }

    EditingModel model;
    EditorWindow window { model };
    test::DesktopPointer pointer { window };
};

// What each item of the EQ-mode selector shows.
struct ModePage {
    const char* name;
    int item;
    const char* plotterId;
    // True for the modes that join the parametric EQ with another one. These show two section
    // buttons in place of the single one.
    bool sectionsCombined;
    bool rightKnobsShown;
};

void PrintTo(const ModePage& page, std::ostream* out)
{
    *out << page.name;
}

class EqModePages : public EditorPagesTest, public testing::WithParamInterface<ModePage> { };

// The box starts on item 0, so the number of steps is also the item reached.
TEST_P(EqModePages, ChoosingAModeStoresItAndShowsItsPage)
{
    const ModePage& page = GetParam();
    // The mode sits in the lowest three bits, mask 7. The rest of the word is kept to prove that
    // the choice leaves it alone.
    const std::uint32_t otherBits = model.record().currentRecord().modeWord() & ~7u;

    stepItems(modeBox(), page.item);

    EXPECT_EQ(model.record().currentRecord().eqMode(), static_cast<unsigned>(page.item));
    EXPECT_EQ(model.record().currentRecord().modeWord() & ~7u, otherBits) << "only bits 0-2 change";
    // Exactly one of the three plots may be visible. The ids are compared as text, not as
    // pointers.
    for (const char* plotterId : { ParametricPlot::componentId, SimplePlot::componentId, VintagePlot::componentId })
        EXPECT_EQ(shown(plotterId), std::string(plotterId) == page.plotterId) << plotterId;
    EXPECT_EQ(shown(SectionButtons::parametricSectionButtonId), page.sectionsCombined);
    EXPECT_EQ(shown(SectionButtons::singleSectionButtonId), !page.sectionsCombined);
    // Indexes 3 to 5 are the right-hand knobs, which the table expects on the vintage plot's
    // pages.
    for (unsigned knob : { 3u, 4u, 5u })
        EXPECT_EQ(shown(BandKnobs::knobId(knob)), page.rightKnobsShown) << "knob" << knob + 1;
}

// The combined modes 3 and 4 open on their simple or vintage page, not on the parametric one.
INSTANTIATE_TEST_SUITE_P(Modes, EqModePages,
    testing::Values(ModePage { "SimpleEq", 1, SimplePlot::componentId, false, false },
        ModePage { "PultecEq", 2, VintagePlot::componentId, false, true },
        ModePage { "SimplePlusParametric", 3, SimplePlot::componentId, true, false },
        ModePage { "PultecPlusParametric", 4, VintagePlot::componentId, true, true }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Goes to the parametric page and back within mode 3. The mode stored in the record has to stay 3
// throughout.
TEST_F(EditorPagesTest, SectionButtonsOfACombinedModeSwitchBetweenItsTwoPages)
{
    stepItems(modeBox(), 3);
    ASSERT_EQ(button(SectionButtons::otherSectionButtonId).getButtonText(), "SIMPLEQ");
    EXPECT_EQ(button(SectionButtons::parametricSectionButtonId).getButtonText(), "PARAEQ");
    EXPECT_TRUE(button(SectionButtons::otherSectionButtonId).getToggleState());

    pointer.click(button(SectionButtons::parametricSectionButtonId));

    EXPECT_TRUE(shown(ParametricPlot::componentId));
    EXPECT_FALSE(shown(SimplePlot::componentId));
    EXPECT_TRUE(handle(0).isVisible());
    EXPECT_TRUE(button(SectionButtons::parametricSectionButtonId).getToggleState());
    EXPECT_FALSE(button(SectionButtons::otherSectionButtonId).getToggleState());
    EXPECT_EQ(model.record().currentRecord().eqMode(), 3u) << "a section button changes the page, not the mode";

    pointer.click(button(SectionButtons::otherSectionButtonId));

    EXPECT_TRUE(shown(SimplePlot::componentId));
    EXPECT_FALSE(shown(ParametricPlot::componentId));
}

TEST_F(EditorPagesTest, BandTypeChooserSwitchesItsBandOffOnBothLinkedChannelsAndHidesTheHandle)
{
    const Band band3 = Band::at<2>();
    // One item up from the band's starting type is the low shelf. Two more reach item 0, which
    // switches the band off.
    stepItems(bandTypeBox(band3.index()), -1);

    // Both channels are checked because they are linked, so one choice has to reach each of them.
    EXPECT_EQ(model.record().currentRecord().bandType(Channel::left, band3), PresetRecord::lowShelf);
    EXPECT_EQ(model.record().currentRecord().bandType(Channel::right, band3), PresetRecord::lowShelf);
    EXPECT_TRUE(handle(band3.index()).isVisible());

    stepItems(bandTypeBox(band3.index()), -2);

    EXPECT_EQ(bandTypeBox(band3.index()).getSelectedItemIndex(), 0);
    EXPECT_FALSE(handle(band3.index()).isVisible());
    // Band 3 is enabled by bit 24 on the left and bit 29 on the right, five apart for the five
    // bands of a channel.
    EXPECT_EQ(model.record().currentRecord().modeWord() & (1u << 24), 0u) << "left enable bit";
    EXPECT_EQ(model.record().currentRecord().modeWord() & (1u << 29), 0u) << "right enable bit";

    auto& switcher = window.find<BandTypeBoxes>(BandTypeBoxes::componentId);
    // The picture covers the whole component from its own origin, so positions from `circleArea`
    // can be used in it directly.
    const juce::Image drawn = switcher.createComponentSnapshot(switcher.getLocalBounds());
    const auto insideCircle = [&](unsigned band) {
        const auto circle = switcher.circleArea(band);
        // Samples a point four pixels in from the circle's left edge, at half its height.
        return drawn.getPixelAt(circle.getX() + 4, circle.getCentreY());
    };
    EXPECT_EQ(insideCircle(band3.index()).getAlpha(), 0) << "the circle of a band that is off is empty";
    EXPECT_EQ(insideCircle(1).getARGB(), BandTypeBoxes::circleArgb) << "the circle of a band that is on is filled";
}

// Tilt is stored and lights its button. Wah lights its button too, but the record has to stay as
// it was.
TEST_F(EditorPagesTest, SimpleModelButtonsStoreTheirModelExceptWah)
{
    stepItems(modeBox(), 1);
    pointer.click(button(SimpleModelBar::modelButtonId(PresetRecord::tilt)));
    EXPECT_EQ(model.record().currentRecord().simpleType(), PresetRecord::tilt);
    EXPECT_TRUE(button(SimpleModelBar::modelButtonId(PresetRecord::tilt)).getToggleState());

    // A copy taken after tilt was stored, so the comparison below covers every field and not just
    // the model.
    const PresetRecord beforeWah = model.record().currentRecord();
    pointer.click(button(SimpleModelBar::modelButtonId(PresetRecord::wah)));

    EXPECT_TRUE(button(SimpleModelBar::modelButtonId(PresetRecord::wah)).getToggleState());
    EXPECT_FALSE(button(SimpleModelBar::modelButtonId(PresetRecord::tilt)).getToggleState());
    EXPECT_EQ(model.record().currentRecord(), beforeWah);
}

// A preset read shows the preset as it is: every control follows it, none
// writes back, even once their notifications have all been delivered.
TEST_F(EditorPagesTest, APresetReadSetsEveryControlFromTheRecordWithoutWritingToIt)
{
    // The preset differs from the defaults in mode, band 3's enable flags, and band 2's type and
    // frequency, so several kinds of control have to move.
    PresetRecord preset = PresetRecord::withDefaults();
    preset.setEqMode(PresetRecord::vintage);
    preset.setBandEnabled(Channel::left, Band::at<2>(), 0);
    preset.setBandEnabled(Channel::right, Band::at<2>(), 0);
    preset.setBandType(Channel::left, Band::at<1>(), PresetRecord::highShelf);
    preset.setBandType(Channel::right, Band::at<1>(), PresetRecord::highShelf);
    preset.setPeqFrequency(Channel::left, Band::at<1>(), 5000);
    preset.setPeqFrequency(Channel::right, Band::at<1>(), 5000);

    model.record().loadRecord(preset);
    // A control that answered its own change by writing to the record would do so here, before the
    // comparison.
    pumpPostedMessages();

    EXPECT_EQ(model.record().currentRecord(), preset);
    // Loading a preset leaves nothing to undo.
    EXPECT_FALSE(model.record().canUndo());
    EXPECT_EQ(modeBox().getSelectedItemIndex(), 2);
    EXPECT_TRUE(shown(VintagePlot::componentId));
    // A band that is off shows item 0 of its box, whatever type its record holds.
    EXPECT_EQ(bandTypeBox(2).getSelectedItemIndex(), 0);
    EXPECT_EQ(bandTypeBox(1).getSelectedItemIndex(), 4);
    // Because the handle's own flag is read, this shows that the handle itself is hidden and not
    // just its page.
    EXPECT_FALSE(handle(2).isVisible());
    // The parametric plot is hidden in this mode, yet its handle has already been placed for the
    // new frequency.
    EXPECT_EQ(handle(1).getX(), model.curves().plotMapping().handleX(5000));
}

} // namespace
} // namespace calyra
