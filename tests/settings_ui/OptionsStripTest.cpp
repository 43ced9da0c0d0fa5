/*
 * Drives the whole options strip inside a desktop window and checks its controls, the editing
 * model behind it and the lines it logs. User input enters as drags, clicks and keys; the strip
 * passes edits to the model and reports them through the status message callback, which the
 * fixture collects in logLines. The tests separate input that must be reported from input that
 * must not, such as a typed slider value or a record being shown. One test reads the layout of the
 * state pills from a rendered image.
 */
#include "settings/ui/OptionsStrip.h"
#include "settings/ui/OptionsGroupA.h"
#include "tests/support/DesktopEvents.h"
#include "tests/support/DesktopWindow.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/RecordingDiagnostics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace calyra {
namespace {

// Matches the fixed time the fixture gives to StatusLog::format, so the two have to change
// together.
const std::string parameterChangeLine = "[09:05:03] :  Parameter change OK.\n";

class OptionsStripOnScreen : public ::testing::Test {
protected:
    OptionsStripOnScreen()
    {
        strip.setBounds(0, 0, 797, 174);
        // The flag is read at each call, not copied, so a test may still change it after the
        // fixture has been constructed.
        strip.setPresetListEnabled([this] { return presetListEnabled; });
        strip.setStatusMessage([this](StatusLog::Prefix prefix, const std::string& message) {
            logLines.push_back(StatusLog::format(prefix, LocalTime { 9, 5, 3 }, message));
        });
    }

    juce::Component& child(const juce::String& id)
    {
        juce::Component* found = findById(strip, id);
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }
    // Searches depth first through all levels, because the controls sit inside the strip's groups
    // and not directly in the strip. Returns the first match, or null when there is none.
    static juce::Component* findById(juce::Component& parent, const juce::String& id)
    {
        for (juce::Component* component : parent.getChildren()) {
            if (component->getComponentID() == id)
                return component;
            if (juce::Component* inner = findById(*component, id))
                return inner;
        }
        return nullptr;
    }
    juce::Slider& slider(const char* id) { return dynamic_cast<juce::Slider&>(child(id)); }
    juce::ComboBox& combo(const char* id) { return dynamic_cast<juce::ComboBox&>(child(id)); }
    juce::Button& button(const char* id) { return dynamic_cast<juce::Button&>(child(id)); }

    // Drags a vertical slider's track from its middle upwards and releases.
    void dragUp(juce::Slider& vertical)
    {
        // The bottom 28 pixels are left out so that the press lands on the track. The drag then
        // passes points 5, 15 and 25 pixels higher: three moves but one release, which is what
        // lets the caller check for a single report.
        const auto centre = vertical.getLocalBounds().withTrimmedBottom(28).getCentre();
        events.drag(
            vertical, centre, { centre.translated(0, -5), centre.translated(0, -15), centre.translated(0, -25) });
    }

    // Moves a combo box one item down with the keyboard.
    void chooseNextWithKeyboard(juce::ComboBox& box)
    {
        // The key is sent by way of the strip, so the box needs the focus to be the one that
        // reacts.
        box.grabKeyboardFocus();
        events.key(strip, juce::KeyPress(juce::KeyPress::downKey));
    }

    // The strip's callbacks use this flag and logLines, so both are declared before the strip and
    // outlive it.
    bool presetListEnabled = true;
    std::vector<std::string> logLines;
    test::RecordingDiagnostics diagnostics;
    // Must come before the model reference, which is bound to the object it owns, and before the
    // strip, which is constructed from that reference.
    std::unique_ptr<EditingModel> editing = std::make_unique<EditingModel>();
    EditingModel& model = *editing;
    OptionsStrip strip { model, diagnostics };
    test::DesktopWindow window { strip };
    test::DesktopEvents events;
};

// What the options panel shows of its state pills: each bold heading
// ("Stereo Expander" before "active", "Limiter" before "inactive") ends with
// a clear gap before its pill, and the pill ends before the panel's gear
// button, as read off the panel's picture.
TEST_F(OptionsStripOnScreen, EachStatePillStandsClearOfItsHeadingAndItsButton)
{
    juce::Component& gear = child(OptionsGroupA::expanderEnableId);
    // The picture is taken of the gear's own parent, so gear.getX() and the pixel positions share
    // one coordinate system.
    juce::Component& panel = *gear.getParentComponent();
    const juce::Image picture = panel.createComponentSnapshot(panel.getLocalBounds());
    // Two pixels from the left edge at half height, taken as the plain background color that the
    // pill has to differ from.
    const juce::Colour face = picture.getPixelAt(2, panel.getHeight() / 2);
    // Takes the darkest channel, so only whitish pixels count as text. A strong green such as (0,
    // 200, 0) has a minimum of 0 and is not mistaken for a letter.
    const auto isText = [](juce::Colour pixel) {
        return std::min({ pixel.getRed(), pixel.getGreen(), pixel.getBlue() }) > 0x70;
    };
    struct PillRow {
        const char* heading;
        int headingTopPx;
        int headingBottomPx;
        int pillMiddlePx;
    };
    // The heading is searched over its whole band of rows, the pill along one row inside that
    // band: 23 lies within 8 to 36, and 99 within 84 to 112.
    for (const PillRow& row : { PillRow { "Stereo Expander", 8, 36, 23 }, PillRow { "Limiter", 84, 112, 99 } }) {
        SCOPED_TRACE(row.heading);
        // The pill: the first run of three pixels of one colour that is not
        // the panel's face, along its middle row.
        int pillLeftPx = -1;
        // Three equal neighbors tell a flat fill from the blended edges of letters, whose color
        // shifts from pixel to pixel. The bound keeps all three left of the gear button.
        for (int x = 12; x + 2 < gear.getX() && pillLeftPx < 0; ++x) {
            const juce::Colour pixel = picture.getPixelAt(x, row.pillMiddlePx);
            if (pixel != face && !isText(pixel) && pixel == picture.getPixelAt(x + 1, row.pillMiddlePx)
                && pixel == picture.getPixelAt(x + 2, row.pillMiddlePx))
                pillLeftPx = x;
        }
        // The value is still -1 if no run was found, and the scans below use it as a coordinate,
        // so the test has to stop here.
        ASSERT_GT(pillLeftPx, 0) << "no pill found left of the gear button";
        int headingRightPx = 0;
        // x only rises, so the last assignment leaves the rightmost text column before the pill.
        for (int x = 0; x < pillLeftPx; ++x)
            for (int y = row.headingTopPx; y < row.headingBottomPx; ++y)
                if (isText(picture.getPixelAt(x, y)))
                    headingRightPx = x;
        // A heading that ends at column 100 needs a pill starting at 104 or later, which leaves at
        // least three clear columns between them.
        EXPECT_GE(pillLeftPx - headingRightPx, 4)
            << "heading ends at " << headingRightPx << ", pill starts at " << pillLeftPx;
        const juce::Colour pill = picture.getPixelAt(pillLeftPx, row.pillMiddlePx);
        int pillRightPx = pillLeftPx;
        // Goes on to the panel's edge and keeps the last pixel of the pill's color. The letters
        // inside the pill therefore do not end it early, and a pill reaching under or past the
        // gear is still noticed.
        for (int x = pillLeftPx; x < panel.getWidth(); ++x)
            if (picture.getPixelAt(x, row.pillMiddlePx) == pill)
                pillRightPx = x;
        EXPECT_LT(pillRightPx, gear.getX()) << "the pill reaches the gear button";
    }
}

struct DragCase {
    const char* name;
    const char* sliderId;
    bool presetListEnabled;
    // Number of log lines expected after one drag.
    std::size_t lines;
};

void PrintTo(const DragCase& c, std::ostream* out)
{
    *out << c.name;
}

// The fixture already derives from ::testing::Test, so only the parameter interface is added.
class VolumeDrag : public OptionsStripOnScreen, public ::testing::WithParamInterface<DragCase> { };

TEST_P(VolumeDrag, ReportsOnceWhenReleasedOnlyWhileThePresetListIsEnabled)
{
    presetListEnabled = GetParam().presetListEnabled;
    juce::Slider& volume = slider(GetParam().sliderId);
    const double before = volume.getValue();

    dragUp(volume);

    // The value must move even when nothing is logged: a disabled preset list silences the report,
    // not the slider.
    EXPECT_NE(volume.getValue(), before);
    EXPECT_EQ(logLines, std::vector<std::string>(GetParam().lines, parameterChangeLine));
}

INSTANTIATE_TEST_SUITE_P(Sliders, VolumeDrag,
    ::testing::Values(DragCase { "MasterVolume", MasterVol::sliderId, true, 1 },
        DragCase { "MasterVolumePresetListDisabled", MasterVol::sliderId, false, 0 },
        DragCase { "InputVolume", InputVol::sliderId, true, 1 }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(OptionsStripOnScreen, AValueTypedIntoTheSlidersBoxChangesItWithoutAReport)
{
    juce::Slider& volume = slider(MasterVol::sliderId);
    // Relies on the value box being the slider's first child; the check below stops the test if
    // that child is not a label.
    auto* valueBox = dynamic_cast<juce::Label*>(volume.getChildComponent(0));
    ASSERT_NE(valueBox, nullptr);

    events.clickCentre(*valueBox);
    ASSERT_NE(valueBox->getCurrentTextEditor(), nullptr);
    // Selects the old value so that the typed one replaces it.
    valueBox->getCurrentTextEditor()->selectAll();
    events.type(strip, "-3");
    events.key(strip, juce::KeyPress(juce::KeyPress::returnKey));

    EXPECT_DOUBLE_EQ(volume.getValue(), -3.0);
    // In contrast to a drag, which logs a line on release, typing changes the value silently even
    // though the preset list is enabled.
    EXPECT_TRUE(logLines.empty());
}

TEST_F(OptionsStripOnScreen, StartsWithItsInitialValuesAndTheRightChannelOutOfReachWhileLinked)
{
    EXPECT_DOUBLE_EQ(slider(InputVol::sliderId).getValue(), 0.0);
    EXPECT_DOUBLE_EQ(slider(MasterVol::sliderId).getMaximum(), 9.0);
    EXPECT_DOUBLE_EQ(slider(OptionsGroupA::expanderDelayId).getValue(), 5.0);
    EXPECT_DOUBLE_EQ(slider(OptionsGroupA::limiterAttackId).getValue(), 0.1);
    EXPECT_EQ(combo(OptionsGroupB::eqChannelModeId).getText(), "Linked EQ");
    EXPECT_EQ(combo(OptionsGroupB::limiterChannelModeId).getText(), "Linked Limiter");
    EXPECT_FALSE(child(OptionsGroupA::expanderModeId).isVisible());
    EXPECT_FALSE(child(OptionsGroupB::swapChannelsId).isVisible());
    // The text has to go through fromUTF8 because the plain juce::String constructor expects
    // ASCII.
    EXPECT_EQ(button(OptionsGroupB::routeLeftToRightId).getButtonText(), juce::String::fromUTF8(" L \xe2\x86\x92 R "));

    // While the channels are linked this click must have no effect at all: the toggles, the edit
    // channel and the log are checked to be as before.
    events.clickCentre(button(OptionsGroupB::rightChannelId));

    EXPECT_FALSE(button(OptionsGroupB::leftChannelId).isEnabled());
    EXPECT_FALSE(button(OptionsGroupB::rightChannelId).isEnabled());
    EXPECT_TRUE(button(OptionsGroupB::leftChannelId).getToggleState());
    EXPECT_FALSE(button(OptionsGroupB::rightChannelId).getToggleState());
    EXPECT_EQ(model.channels().editChannel().index(), 0u);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(OptionsStripOnScreen, IndependentEqWithRMakesAnEditLandInTheRightChannel)
{
    // One step down from "Linked EQ" chooses the independent mode. This must reach the record as
    // an edit that can be undone, and log one line.
    chooseNextWithKeyboard(combo(OptionsGroupB::eqChannelModeId));

    ASSERT_FALSE(model.channels().channelsLinked());
    EXPECT_TRUE(model.record().canUndo());
    EXPECT_TRUE(button(OptionsGroupB::rightChannelId).isEnabled());
    EXPECT_EQ(logLines, std::vector<std::string> { parameterChangeLine });

    events.clickCentre(button(OptionsGroupB::rightChannelId));

    // Index 0 is the left channel and 1 the right; the edit below is meaningful only once the
    // right one is active.
    ASSERT_EQ(model.channels().editChannel().index(), 1u);
    EXPECT_TRUE(button(OptionsGroupB::rightChannelId).getToggleState());
    EXPECT_FALSE(button(OptionsGroupB::leftChannelId).getToggleState());
    EXPECT_EQ(logLines, std::vector<std::string>(2, parameterChangeLine)) << "R reports through its own slot";

    // A copy taken before the edit, so the left channel's gain can be compared with its earlier
    // value.
    const PresetRecord before = model.record().currentRecord();
    model.vintageEq().setVintageGain(VintageSection::low, 120);

    EXPECT_EQ(model.record().currentRecord().vintageGain(Channel::right, VintageSection::low), 120);
    EXPECT_EQ(model.record().currentRecord().vintageGain(Channel::left, VintageSection::low),
        before.vintageGain(Channel::left, VintageSection::low));
}

TEST_F(OptionsStripOnScreen, EachChannelModeBoxReportsOnceThroughItsOwnSlot)
{
    for (const char* id : { OptionsGroupB::boostChannelModeId, OptionsGroupB::limiterChannelModeId }) {
        // Cleared for each box, so the single expected line must come from the box just changed.
        logLines.clear();
        chooseNextWithKeyboard(combo(id));
        EXPECT_EQ(combo(id).getSelectedId(), OptionsGroupB::independentItemId) << id;
        EXPECT_EQ(logLines, std::vector<std::string> { parameterChangeLine }) << id;
    }
    EXPECT_TRUE(model.channels().channelsLinked()) << "only the EQ's channel mode is the record's";
}

TEST_F(OptionsStripOnScreen, ShowsTheLinkBitOfTheRecordAfterEachReadAndUndo)
{
    PresetRecord independent = PresetRecord::withDefaults();
    independent.setChannelsLinked(false);

    // Loading replaces the record, and update() then makes the strip show it. The diagnostics must
    // hold exactly one update line after both calls.
    model.record().loadRecord(independent);
    strip.update();

    EXPECT_EQ(combo(OptionsGroupB::eqChannelModeId).getSelectedId(), OptionsGroupB::independentItemId);
    EXPECT_TRUE(button(OptionsGroupB::leftChannelId).isEnabled());
    EXPECT_EQ(diagnostics.written, "> update()\n");

    // No update() follows here or after the undo: the box has to follow changes made directly in
    // the model. It goes to linked, and the undo brings it back to independent.
    model.channels().setChannelsLinked(true);
    EXPECT_EQ(combo(OptionsGroupB::eqChannelModeId).getSelectedId(), OptionsGroupB::linkedItemId);
    model.record().undo();
    EXPECT_EQ(combo(OptionsGroupB::eqChannelModeId).getSelectedId(), OptionsGroupB::independentItemId);
    EXPECT_TRUE(logLines.empty()) << "showing the record reports nothing";
}

} // namespace
} // namespace calyra
