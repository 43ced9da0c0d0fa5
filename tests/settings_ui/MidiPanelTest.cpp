/*
 * Drives the MIDI configuration panel with clicks and typing and checks its six pages of CC
 * labels. Pages are changed by their buttons or by showPage, and the tests read back the current
 * page, the lit button, the visible labels and the debug text. Typed numbers are followed from the
 * label's editor into the panel's CC map. One test renders each page to an image, because text
 * running too close to the edge shows only in the pixels.
 */
#include "settings/ui/MidiConfigPanel.h"
#include "tests/support/DesktopEvents.h"
#include "tests/support/DesktopWindow.h"
#include "tests/support/RecordingDiagnostics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace calyra {
namespace {

class MidiPanel : public ::testing::Test {
protected:
    juce::Component& child(const juce::String& id)
    {
        juce::Component* found = panel.findChildWithID(id);
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }
    juce::Label& ccLabel(int action) { return dynamic_cast<juce::Label&>(child(MidiConfigPanel::ccLabelId(action))); }

    // The texts of the CC labels shown, top to bottom.
    std::vector<juce::String> shownCcNumbers()
    {
        // Child order need not be screen order, so each text is paired with its y position and
        // sorted by it. Labels at the same height would come out in no fixed order. Every visible
        // juce::Label that is a direct child counts, so a new one for another purpose would upset
        // the expected sizes.
        std::vector<std::pair<int, juce::String>> shown;
        for (juce::Component* component : panel.getChildren())
            if (auto* label = dynamic_cast<juce::Label*>(component); label != nullptr && label->isVisible())
                shown.emplace_back(label->getY(), label->getText());
        std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<juce::String> texts;
        for (const auto& entry : shown)
            texts.push_back(entry.second);
        return texts;
    }

    // Declared in order of need: the panel is constructed from the diagnostics, and the window
    // from the panel.
    test::RecordingDiagnostics diagnostics;
    MidiConfigPanel panel { diagnostics };
    test::DesktopWindow window { panel };
    test::DesktopEvents events;
};

TEST_F(MidiPanel, PageSixShowsEightCcLabels88To95AndSwitchingPagesWritesNoDebugLine)
{
    EXPECT_EQ(shownCcNumbers().size(), 18u);

    // These are page numbers counted from 1, while ids and currentPage count from 0, so the last
    // click, page 6, must give 5.
    for (const int page : { 1, 2, 3, 4, 6 })
        events.clickCentre(child(MidiConfigPanel::pageButtonId(page - 1)));

    EXPECT_EQ(panel.currentPage(), 5);
    EXPECT_TRUE(dynamic_cast<juce::Button&>(child(MidiConfigPanel::pageButtonId(5))).getToggleState());
    EXPECT_EQ(shownCcNumbers(), (std::vector<juce::String> { "88", "89", "90", "91", "92", "93", "94", "95" }));
    EXPECT_EQ(ccLabel(88).getBounds(), juce::Rectangle<int>(180, 55, 35, 18));
    // Rows are 18 pixels apart from y 55, so action 95, the eighth on its page, sits at 55 + 126 =
    // 181.
    EXPECT_EQ(ccLabel(95).getBounds(), juce::Rectangle<int>(180, 55 + 7 * 18, 35, 18));
    EXPECT_EQ(diagnostics.written, "");
}

TEST_F(MidiPanel, APageShownByItsOwnerLightsItsButtonAlone)
{
    // No button is clicked here, so the lit button has to follow the page rather than the mouse.
    panel.showPage(2);

    for (int page = 0; page < 6; ++page)
        EXPECT_EQ(dynamic_cast<juce::Button&>(child(MidiConfigPanel::pageButtonId(page))).getToggleState(), page == 2)
            << page;
}

// The longest value ranges ("Bypass = 0, Engage = 127") end clear of the
// panel's right edge on every page, as read off the panel's picture.
TEST_F(MidiPanel, EveryValueRangeEndsClearOfThePanelsEdge)
{
    constexpr int clearancePx = 4;
    // Takes the brightest channel, so colored text counts as well as white.
    const auto isText = [](juce::Colour pixel) {
        return std::max({ pixel.getRed(), pixel.getGreen(), pixel.getBlue() }) > 0x58;
    };
    for (int page = 1; page <= 6; ++page) {
        events.clickCentre(child(MidiConfigPanel::pageButtonId(page - 1)));
        const juce::Image picture = panel.createComponentSnapshot(panel.getLocalBounds());
        // Leaves out the bottom 60 pixels, as the scan leaves out the top 55, so only the band of
        // action rows is examined.
        const int rowsBottom = panel.getHeight() - 60;
        // Covers the last four columns. The assertion ends the test at the first text pixel
        // instead of reporting a failure for each one.
        for (int x = panel.getWidth() - clearancePx; x < panel.getWidth(); ++x)
            for (int y = 55; y < rowsBottom; ++y)
                ASSERT_FALSE(isText(picture.getPixelAt(x, y))) << "page " << page << ": text at " << x << ", " << y;
    }
}

TEST_F(MidiPanel, APageNumberOutsideTheSixWritesADebugLineAndKeepsThePage)
{
    // Pages run from 0 to 5, so 6 is the first number out of range. The panel must stay on page 0
    // with its 18 labels.
    panel.showPage(6);

    EXPECT_EQ(diagnostics.written, "Invalid page number. pageNumber: 6.\n");
    EXPECT_EQ(panel.currentPage(), 0);
    EXPECT_EQ(shownCcNumbers().size(), 18u);
}

struct TypedCase {
    const char* name;
    const char* typed;
    const char* shown;
};

void PrintTo(const TypedCase& c, std::ostream* out)
{
    *out << c.name;
}

// MidiPanel already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TypedCcNumber : public MidiPanel, public ::testing::WithParamInterface<TypedCase> { };

TEST_P(TypedCcNumber, IsTakenOnlyAsAWholeNumberUpTo127AndChangesOnlyItsLabel)
{
    events.clickCentre(ccLabel(3));
    ASSERT_NE(ccLabel(3).getCurrentTextEditor(), nullptr) << "a single click opens the label for typing";
    // The label holds "3" when it opens. The expected "42" means that typed text replaces the old
    // number rather than joining it.
    events.type(panel, GetParam().typed);
    events.key(panel, juce::KeyPress(juce::KeyPress::returnKey));

    EXPECT_EQ(ccLabel(3).getText(), GetParam().shown);
    // Label and map must agree in both outcomes: "42" changes both, while "200" puts the label
    // back to "3" and leaves 3 in the map.
    EXPECT_EQ(panel.ccMap().ccNumber(3), juce::String(GetParam().shown).getIntValue());
    // The neighbors on either side and the last action of the page must keep their own numbers.
    for (const int other : { 2, 4, 17 })
        EXPECT_EQ(ccLabel(other).getText(), juce::String(other));
}

INSTANTIATE_TEST_SUITE_P(Texts, TypedCcNumber,
    ::testing::Values(TypedCase { "TakenNumber", "42", "42" }, TypedCase { "TooHigh", "200", "3" },
        TypedCase { "Letters", "abc", "3" }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(MidiPanel, CancelClosesAndTheActionsThatNeedThePedalSayWhyTheyAreDisabled)
{
    int closes = 0;
    panel.onClose = [&] { ++closes; };

    events.clickCentre(child(ConfigPanelActions::cancelId));

    EXPECT_EQ(closes, 1);
    for (const char* id : { ConfigPanelActions::saveId, ConfigPanelActions::revertId }) {
        auto& button = dynamic_cast<juce::TextButton&>(child(id));
        // The buttons stay visible while disabled, so their tooltip can give the reason.
        EXPECT_TRUE(button.isVisible()) << id;
        EXPECT_FALSE(button.isEnabled()) << id;
        EXPECT_EQ(button.getTooltip(), ConfigPanelActions::unavailableTooltip) << id;
    }
}

} // namespace
} // namespace calyra
