/*
 * Checks that handles, knobs, typed values and the record stay in step on the EQ editor. Input
 * goes in through a simulated pointer and keyboard. The tests then read the record for what was
 * stored and the components for what is shown. Band 2 is the selected band of a new model, so knob
 * tests can edit it without selecting it first. Gains are bytes in steps of 0.2 dB around 75,
 * which explains numbers such as 100 for +5 dB.
 */
#include "tests/editing_ui/EditorWindow.h"

#include "editing/KnobRange.h"
#include "editing/ValueText.h"
#include "editing/ui/SimpleModelBar.h"
#include "tests/support/EditorRecords.h"
#include "theme/TypefaceTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace calyra {
namespace {

using test::EditorWindow;

constexpr Channel left = Channel::left;
constexpr Channel right = Channel::right;
// Bands count from 0 in the code, so index 1 is the band shown as 2.
constexpr Band band2 = Band::at<1>();

class HandleAndKnobTest : public testing::Test {
protected:
    XYPadHandle& handle(unsigned band) { return window.find<XYPadHandle>(ParametricPlot::handleId(band)); }
    juce::Slider& knob(unsigned index) { return window.find<juce::Slider>(BandKnobs::knobId(index)); }
    ParametricPlot& plotter() { return window.find<ParametricPlot>(ParametricPlot::componentId); }

    // Grabs a handle at its centre and moves the pointer by `offset`.
    void dragHandle(unsigned band, juce::Point<int> offset)
    {
        const auto centre = handle(band).getLocalBounds().getCentre();
        pointer.drag(handle(band), centre, centre + offset);
    }

    EditingModel model;
    EditorWindow window { model };
    test::DesktopPointer pointer { window };
};

// One drag is followed through everything that depends on it: both channels, the knobs, the
// selection and the drawn curve. Q and the frequencies of the other bands must stay as they were.
TEST_F(HandleAndKnobTest, DraggingAHandleEditsItsBandOnBothLinkedChannelsAndMovesTheKnobsAndTheCurve)
{
    // A copy, while `after` below refers to the model's own record.
    const PresetRecord before = model.record().currentRecord();
    const juce::Path curveBefore = model.curves().curvePath(EqKind::parametric, left);
    const auto startBounds = handle(band2.index()).getBounds();

    dragHandle(band2.index(), { 60, -40 });

    const PresetRecord& after = model.record().currentRecord();
    // Comparing the full bounds checks that the handle moved by exactly the pointer's offset and
    // kept its size.
    EXPECT_EQ(handle(band2.index()).getBounds(), startBounds.translated(60, -40))
        << "the handle stays under the pointer";
    EXPECT_GT(after.peqFrequency(left, band2), before.peqFrequency(left, band2));
    EXPECT_GT(after.peqGain(left, band2), before.peqGain(left, band2));
    EXPECT_EQ(after.peqFrequency(right, band2), after.peqFrequency(left, band2)) << "linked: the right band follows";
    EXPECT_EQ(after.peqGain(right, band2), after.peqGain(left, band2));
    EXPECT_EQ(after.peqQ(left, band2), before.peqQ(left, band2));
    for (const Band other : { Band::at<0>(), Band::at<2>(), Band::at<3>(), Band::at<4>() })
        EXPECT_EQ(after.peqFrequency(left, other), before.peqFrequency(left, other)) << "band " << other.index() + 1;

    // Knob 2 holds hertz and knob 0 the gain byte, so both compare directly with the stored
    // values.
    EXPECT_EQ(knob(2).getValue(), after.peqFrequency(left, band2)) << "the frequency knob shows the dragged band";
    EXPECT_EQ(knob(0).getValue(), after.peqGain(left, band2)) << "the gain knob shows the dragged band";
    EXPECT_TRUE(handle(band2.index()).isSelected());
    EXPECT_FALSE(handle(0).isSelected());
    // The areas the two curves cover are compared, which is enough to see that the curve was drawn
    // anew from the dragged band.
    EXPECT_NE(model.curves().curvePath(EqKind::parametric, left).getBounds(), curveBefore.getBounds())
        << "the curve moved";
}

// Where a handle can be dragged to: the whole handle stays inside the plotter,
// so its band reaches the ends of the frequency and gain ranges there.
// The selected band's read-out stands where it hides no other handle: with
// handle 3 moved right beside handle 2, where the read-out stood before, it
// moves to the other side.
TEST_F(HandleAndKnobTest, TheSelectedBandsReadOutHidesNoOtherHandle)
{
    constexpr Band band3 = Band::at<2>();
    // The drag offset is the wanted position minus the present one, which puts handle 3 level with
    // handle 2 and 60 pixels to its right.
    const juce::Point<int> besideBand2 = handle(band2.index()).getPosition().translated(60, 0);
    dragHandle(band3.index(), besideBand2 - handle(band3.index()).getPosition());
    // The drag selected band 3, so band 2 is clicked to get its read-out back.
    pointer.click(handle(band2.index()));
    ASSERT_EQ(model.bands().selectedBand(), band2);

    const juce::Rectangle<int> readout = plotter().readoutBounds();
    // An empty read-out would overlap nothing and pass the checks below without proving anything.
    ASSERT_FALSE(readout.isEmpty());
    EXPECT_TRUE(plotter().getLocalBounds().contains(readout));
    for (unsigned other : { 0u, 2u, 3u, 4u }) {
        // The read-out may cover a handle that is not visible.
        if (handle(other).isVisible()) {
            EXPECT_FALSE(readout.intersects(handle(other).getBounds()))
                << "the read-out hides handle " << other + 1 << " at " << handle(other).getBounds().toString();
        }
    }
}

// A pointer movement far past the plot, and the frequency and gain that band 2 must end up with.
struct DragToEdge {
    const char* name;
    juce::Point<int> pointerOffset;
    std::uint16_t frequencyHz;
    std::uint8_t gainByte;
};

void PrintTo(const DragToEdge& edge, std::ostream* out)
{
    *out << edge.name;
}

class HandleDragToEdge : public HandleAndKnobTest, public testing::WithParamInterface<DragToEdge> { };

TEST_P(HandleDragToEdge, ReachesTheEndOfEachRange)
{
    dragHandle(band2.index(), GetParam().pointerOffset);

    EXPECT_EQ(model.record().currentRecord().peqFrequency(left, band2), GetParam().frequencyHz);
    EXPECT_EQ(model.record().currentRecord().peqGain(left, band2), GetParam().gainByte);
    // The handle stops with its whole area inside the plot, even though the pointer went on beyond
    // it.
    EXPECT_TRUE(plotter().getLocalBounds().contains(handle(band2.index()).getBounds()));
}

// Left is the lowest frequency and up is the highest gain, so the top left corner gives 20 Hz and
// byte 150, +15 dB.
INSTANTIATE_TEST_SUITE_P(Edges, HandleDragToEdge,
    testing::Values(
        DragToEdge { "TopLeft", { -2000, -2000 }, 20, 150 }, DragToEdge { "BottomRight", { 2000, 2000 }, 20000, 0 }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The frequency knob may move the handle sideways only. The gain knob is then turned down, which
// must lower it.
TEST_F(HandleAndKnobTest, TurningTheFrequencyAndGainKnobsEditsTheSelectedBandAndMovesItsHandle)
{
    const auto handleBefore = handle(band2.index()).getBounds();
    juce::Slider& frequencyKnob = knob(2);
    const auto centre = frequencyKnob.getLocalBounds().getCentre();

    // Dragging upwards turns a knob up, and y grows downwards, hence the negative offset.
    pointer.drag(frequencyKnob, centre, centre.translated(0, -60));

    const auto frequency = model.record().currentRecord().peqFrequency(left, band2);
    EXPECT_GT(frequency, 300) << "band 2 starts at 300 Hz and is turned up";
    EXPECT_EQ(frequencyKnob.getValue(), frequency);
    EXPECT_GT(handle(band2.index()).getX(), handleBefore.getX());
    EXPECT_EQ(handle(band2.index()).getY(), handleBefore.getY());

    juce::Slider& gainKnob = knob(0);
    pointer.drag(gainKnob, centre, centre.translated(0, 60));

    // Byte 100 is 25 steps of 0.2 dB above flat, +5 dB.
    EXPECT_LT(model.record().currentRecord().peqGain(left, band2), 100) << "turned down from +5 dB";
    EXPECT_EQ(gainKnob.getValue(), model.record().currentRecord().peqGain(left, band2));
    // A larger y is lower on the plot, which is where a smaller gain belongs.
    EXPECT_GT(handle(band2.index()).getY(), handleBefore.getY());
}

// What a knob edits on each page: the record's field at `offset` (a 16-bit
// word or a byte) of the left channel.
struct KnobOnPage {
    const char* name;
    unsigned eqMode;
    unsigned knobIndex;
    std::size_t offset;
    // True when the field is 16 bits wide, as the vintage frequencies are. Gains, Q and the simple
    // values are single bytes.
    bool word;
};

void PrintTo(const KnobOnPage& knob, std::ostream* out)
{
    *out << knob.name;
}

class KnobsOnEachPage : public HandleAndKnobTest, public testing::WithParamInterface<KnobOnPage> { };

// The knob's new value has to be found at the expected place in the record, so a knob tied to the
// wrong field fails here.
TEST_P(KnobsOnEachPage, TurningAKnobUpStoresItsValueInItsField)
{
    const KnobOnPage& page = GetParam();
    // The page comes first, because it decides which field a knob index stands for.
    model.pages().chooseEqMode(static_cast<int>(page.eqMode));
    // Reads the record afresh at each call, so the same lambda serves before and after the turn.
    // The byte is widened to `unsigned` so both branches have one type.
    const auto field = [&] {
        const PresetRecord& record = model.record().currentRecord();
        return page.word ? test::wordAt(record, page.offset) : unsigned { record.bytes()[page.offset] };
    };
    const auto before = field();
    juce::Slider& turned = knob(page.knobIndex);
    const auto centre = turned.getLocalBounds().getCentre();

    pointer.drag(turned, centre, centre.translated(0, -40));

    EXPECT_GT(field(), before);
    EXPECT_EQ(turned.getValue(), field());
}

// Band 2's gain and Q are neighbours at offsets 46 and 47, so a knob that wrote one byte too far
// would be caught.
INSTANTIATE_TEST_SUITE_P(Pages, KnobsOnEachPage,
    testing::Values(KnobOnPage { "ParametricGainOfBand2", PresetRecord::parametric, 0, 46, false },
        KnobOnPage { "ParametricQOfBand2", PresetRecord::parametric, 1, 47, false },
        KnobOnPage { "SimpleBass", PresetRecord::simple, 0, 55, false },
        KnobOnPage { "SimpleTreble", PresetRecord::simple, 2, 57, false },
        KnobOnPage { "VintageHighFrequency", PresetRecord::vintage, 0, 26, true },
        KnobOnPage { "VintageLowFrequency", PresetRecord::vintage, 2, 22, true },
        KnobOnPage { "VintageLowPeakGain", PresetRecord::vintage, 3, 59, false },
        KnobOnPage { "VintageHighPeakGain", PresetRecord::vintage, 5, 61, false }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Half of the travel gives 20 + 19980 * 0.5^5 = 20 + 624.4, about 644 Hz, so the low frequencies
// get most of the knob. JUCE raises the travel to 1 / skew, and the power of 5 therefore stands
// for a skew of 0.2.
TEST_F(HandleAndKnobTest, FrequencyKnobTravelsTheSkewedRange)
{
    juce::Slider& frequencyKnob = knob(2);
    EXPECT_NEAR(frequencyKnob.proportionOfLengthToValue(0.5), 20.0 + 19980.0 * std::pow(0.5, 5.0), 1.0);
    EXPECT_EQ(frequencyKnob.getSkewFactor(), KnobRange::frequencyRange().skew);
}

TEST_F(HandleAndKnobTest, WithIndependentChannelsTheRightChannelIsEditedAlone)
{
    // The channels are unlinked before the right one is chosen, and the test stops if that choice
    // is refused.
    model.channels().setChannelsLinked(false);
    ASSERT_TRUE(model.channels().setEditChannel(right.index()));
    const PresetRecord before = model.record().currentRecord();

    dragHandle(band2.index(), { -50, 30 });

    EXPECT_NE(model.record().currentRecord().peqFrequency(right, band2), before.peqFrequency(right, band2));
    EXPECT_EQ(model.record().currentRecord().peqFrequency(left, band2), before.peqFrequency(left, band2));
    // The drag went both sideways and down, so the left channel's gain is checked along with its
    // frequency.
    EXPECT_EQ(model.record().currentRecord().peqGain(left, band2), before.peqGain(left, band2));
}

// The value a person sees under a knob, in its unit.
juce::Label& valueUnder(juce::Slider& knob)
{
    // A slider's text box is a `Label` among its children, and the first one found is taken.
    // Throwing ends the test with a clear message, where a null result would have to be checked by
    // each caller.
    for (juce::Component* child : knob.getChildren())
        if (auto* value = dynamic_cast<juce::Label*>(child))
            return *value;
    throw std::runtime_error("the knob shows no value");
}

// Without the pointer anywhere near, each knob shows its value under it,
// clear of its label.
TEST_F(HandleAndKnobTest, EveryKnobShowsItsValueUnderItInItsUnit)
{
    const auto band = model.record().currentRecord().peqFrequency(left, band2);
    EXPECT_EQ(valueUnder(knob(2)).getText(), juce::String(ValueText::frequency(band)));
    EXPECT_TRUE(valueUnder(knob(2)).isShowing());
    // These ask the knob to write a given value, so its text function is tested without moving it.
    EXPECT_EQ(knob(0).getTextFromValue(75), "0.0 dB");
    EXPECT_EQ(knob(1).getTextFromValue(81), "Q 8.00");
    auto& knobPanel = window.find<BandKnobs>(BandKnobs::componentId);
    for (unsigned index = 0; index < 3; ++index) {
        // Brings the value's area into the panel's coordinates, the ones `labelArea` uses. Without
        // this the two areas could not be compared.
        const auto value = knobPanel.getLocalArea(&valueUnder(knob(index)), valueUnder(knob(index)).getLocalBounds());
        EXPECT_FALSE(value.intersects(knobPanel.labelArea(index))) << "knob " << index + 1;
    }
}

// Double-click the gain's value and type "-3", the frequency's and type
// "25k": the band takes -3 dB, and 20 kHz with a word that it was limited.
TEST_F(HandleAndKnobTest, ADoubleClickOnAKnobsValueTakesATypedValue)
{
    std::vector<std::string> said;
    // Collects the words the knobs would tell the user, in the order they come.
    window.find<BandKnobs>(BandKnobs::componentId).onValueSaid
        = [&said](const std::string& words) { said.push_back(words); };
    const auto typeInto = [this](juce::Slider& slider, const juce::String& text) {
        pointer.doubleClick(valueUnder(slider));
        // The double-click is expected to open a text field and give it the focus. The cast yields
        // null if anything else has it.
        auto* field = dynamic_cast<juce::TextEditor*>(juce::Component::getCurrentlyFocusedComponent());
        ASSERT_NE(field, nullptr) << "no text field opened";
        // Selects the old text, so the first character typed replaces it.
        field->selectAll();
        // Each key press carries its character as well as its key code, because a text field
        // inserts the character.
        for (const juce::juce_wchar character : text)
            pointer.type(juce::KeyPress(static_cast<int>(character), juce::ModifierKeys(), character));
        pointer.type(juce::KeyPress(juce::KeyPress::returnKey));
        test::pumpPostedMessages();
    };

    typeInto(knob(0), "-3");
    typeInto(knob(2), "25k");

    EXPECT_EQ(ValueText::gainOfByte(model.record().currentRecord().peqGain(left, band2)), "-3.0 dB");
    EXPECT_EQ(model.record().currentRecord().peqFrequency(left, band2), 20000);
    // There is a single message, so the -3, which was within range, was taken without a word.
    EXPECT_EQ(said, (std::vector<std::string> { "'25k' is above the highest value: 20 kHz is set." }));
}

// Click the gain knob and press Return: the same field opens as a
// double-click on its value opens. The arrows before it moved band 2, not
// the knob.
TEST_F(HandleAndKnobTest, ReturnOnAKnobOpensItsValueFieldAndTheArrowsStayWithTheBand)
{
    juce::Slider& gain = knob(0);
    // The click gives the knob the keyboard focus, which Return needs. The arrow must still reach
    // the band.
    pointer.click(gain);
    const PresetRecord before = model.record().currentRecord();
    pointer.type(juce::KeyPress(juce::KeyPress::upKey));
    EXPECT_EQ(model.record().currentRecord().peqGain(left, band2), before.peqGain(left, band2) + 5) << "one decibel up";
    // The knob shows the band's new gain because it follows the record, not because it handled the
    // arrow itself.
    EXPECT_EQ(gain.getValue(), model.record().currentRecord().peqGain(left, band2));

    pointer.type(juce::KeyPress(juce::KeyPress::returnKey));
    auto* field = dynamic_cast<juce::TextEditor*>(juce::Component::getCurrentlyFocusedComponent());
    ASSERT_NE(field, nullptr) << "no text field opened";
    // The field has to sit inside this knob's own value label, which shows that it is the one a
    // double-click opens.
    ASSERT_EQ(field->getParentComponent(), &valueUnder(gain));
    field->selectAll();
    for (const juce::juce_wchar character : juce::String("-3"))
        pointer.type(juce::KeyPress(static_cast<int>(character), juce::ModifierKeys(), character));
    pointer.type(juce::KeyPress(juce::KeyPress::returnKey));
    test::pumpPostedMessages();

    EXPECT_EQ(ValueText::gainOfByte(model.record().currentRecord().peqGain(left, band2)), "-3.0 dB");
}

// Double-click band 2's read-out, type "1.2k -3 dB", Return: the band takes
// both, as one undo step.
TEST_F(HandleAndKnobTest, ADoubleClickOnTheReadOutTakesTypedValues)
{
    auto& plot = window.find<ParametricPlot>(ParametricPlot::componentId);
    const PresetRecord before = model.record().currentRecord();
    const auto readout = plot.readoutBounds();
    // Without a read-out there would be no point to double-click.
    ASSERT_FALSE(readout.isEmpty());
    // Two drags that go nowhere are two clicks on the same spot, together a double-click. The spot
    // is given in the plot's coordinates, as the read-out's bounds are.
    pointer.drag(plot, readout.getCentre(), readout.getCentre(), 0);
    pointer.drag(plot, readout.getCentre(), readout.getCentre(), 0);
    auto& field = window.find<juce::TextEditor>(ParametricPlot::readoutFieldId);
    ASSERT_TRUE(field.isVisible()) << "no text field opened";
    ASSERT_TRUE(field.hasKeyboardFocus(false));

    for (const juce::juce_wchar character : juce::String("1.2k -3 dB"))
        pointer.type(juce::KeyPress(static_cast<int>(character), juce::ModifierKeys(), character));
    pointer.type(juce::KeyPress(juce::KeyPress::returnKey));
    // The field closes through the message loop, so the test waits for that before it reads the
    // record.
    ASSERT_TRUE(test::pumpUntil([&field] { return !field.isVisible(); })) << "Return left the field open";

    EXPECT_EQ(model.record().currentRecord().peqFrequency(left, band2), 1200);
    EXPECT_EQ(ValueText::gainOfByte(model.record().currentRecord().peqGain(left, band2)), "-3.0 dB");
    // Q was not typed, so it has to keep its value.
    EXPECT_EQ(model.record().currentRecord().peqQ(left, band2), before.peqQ(left, band2));
    // A single undo must bring back both the frequency and the gain.
    ASSERT_TRUE(model.record().undo());
    EXPECT_EQ(model.record().currentRecord(), before);
}

// Lays out each knob label in the space it has, for the three single modes and for several simple
// models, since the labels change with both.
TEST_F(HandleAndKnobTest, EveryKnobLabelAndModelNameIsShownWhole)
{
    auto& knobPanel = window.find<BandKnobs>(BandKnobs::componentId);
    const juce::Font labelFont = fontForWeight(lightWeight, 18.0f);
    for (const int mode : { 0, 1, 2 }) {
        model.pages().chooseEqMode(mode);
        for (unsigned code : { 0u, 3u, 5u, 6u }) {
            // The model is chosen on the simple page. On the other two pages the loop checks the
            // same labels again for each code.
            if (mode == 1)
                model.simpleEq().chooseSimpleModel(code);
            for (unsigned index = 0; index < BandKnobs::knobCount; ++index) {
                const char* label = model.knobs().knob(index).label;
                // The text is fitted on one line and may be squeezed to 0.8 of its width. What
                // still does not fit is shortened, so a glyph count that differs from the label's
                // length means it was cut.
                juce::GlyphArrangement drawn;
                const auto area = knobPanel.labelArea(index).toFloat();
                drawn.addFittedText(labelFont, label, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                    juce::Justification::centred, 1, 0.8f);
                EXPECT_EQ(drawn.getNumGlyphs(), juce::String(label).length()) << label << " is cut";
            }
        }
    }
    // The model buttons belong to the simple page, so it is shown before their layout is checked.
    model.pages().chooseEqMode(1);
    test::pumpPostedMessages();
    auto& scoopedTilt = window.find<juce::Button>(SimpleModelBar::modelButtonId(PresetRecord::scoopedTilt));
    // `isShowing` also takes the parents into account, so the button has to be really on screen.
    ASSERT_TRUE(scoopedTilt.isShowing());
    EXPECT_LE(scoopedTilt.getRight(), scoopedTilt.getParentWidth()) << "Scooped Tilt runs past the bar";
}

} // namespace
} // namespace calyra
