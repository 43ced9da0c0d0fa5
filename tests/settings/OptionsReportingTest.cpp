/*
 * Checks the pieces that lie between an options control and the log line about a parameter change.
 * A control is looked up to get a panel and a callback id, the panel's accepted ids decide what
 * CallbackSlots will store, and ParameterChangeReporter writes the line if the preset list is
 * enabled. The pieces are driven separately here, with a counter or a list of lines in place of
 * their neighbours.
 */
#include "settings/CallbackSlots.h"
#include "settings/OptionsControls.h"
#include "settings/ParameterChangeReporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace calyra {
namespace {

struct ControlCase {
    const char* name;
    OptionsControl control;
    // Empty for a control that must have no report slot.
    std::optional<OptionsPanel> reportsThrough;
};

void PrintTo(const ControlCase& c, std::ostream* out)
{
    *out << c.name;
}

class OptionsControlReport : public ::testing::TestWithParam<ControlCase> { };

TEST_P(OptionsControlReport, ReportsThroughASlotItsPanelAccepts)
{
    const auto slot = reportSlotOf(GetParam().control);
    // Compares presence first. Past the early return both optionals hold a value, so the
    // dereferences below are valid.
    ASSERT_EQ(slot.has_value(), GetParam().reportsThrough.has_value());
    if (!slot)
        return;
    EXPECT_EQ(slot->panel, *GetParam().reportsThrough);

    // Built from exactly the ids the panel accepts, so setCallback succeeds only if the control's
    // id is among them.
    CallbackSlots panelSlots(acceptedCallbackIds(slot->panel));
    int calls = 0;
    EXPECT_TRUE(panelSlots.setCallback(slot->callbackId, [&] { ++calls; }));
    panelSlots.call(slot->callbackId);
    EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Controls, OptionsControlReport,
    ::testing::Values(ControlCase { "InputVolume", OptionsControl::inputVolume, OptionsPanel::inputVol },
        ControlCase { "ExpanderMode", OptionsControl::expanderMode, OptionsPanel::groupA },
        ControlCase { "LimiterAttack", OptionsControl::limiterAttack, OptionsPanel::groupA },
        ControlCase { "EqChannelMode", OptionsControl::eqChannelMode, OptionsPanel::groupB },
        ControlCase { "LimiterChannelMode", OptionsControl::limiterChannelMode, OptionsPanel::groupB },
        ControlCase { "RightChannel", OptionsControl::rightChannel, OptionsPanel::groupB },
        ControlCase { "SwapChannels", OptionsControl::swapChannels, OptionsPanel::groupB },
        ControlCase { "MasterVolume", OptionsControl::masterVolume, OptionsPanel::masterVol },
        ControlCase { "ExpanderEnable", OptionsControl::expanderEnable, std::nullopt },
        ControlCase { "LimiterEnable", OptionsControl::limiterEnable, std::nullopt },
        ControlCase { "BoostLevel", OptionsControl::boostLevel, std::nullopt },
        ControlCase { "Engage", OptionsControl::engage, std::nullopt }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(OptionsControls, EveryReportingControlHasASlotOfItsOwnThatItsPanelAccepts)
{
    // Keyed by panel and id together: two panels may use the same id, but two controls may not use
    // the same id on one panel. insert() reports such a repeat through its second member.
    std::set<std::pair<OptionsPanel, int>> taken;
    for (const OptionsControl control : allOptionsControls) {
        const auto slot = reportSlotOf(control);
        if (!slot)
            continue;
        const std::vector<int> accepted = acceptedCallbackIds(slot->panel);
        EXPECT_NE(std::find(accepted.begin(), accepted.end(), slot->callbackId), accepted.end())
            << "control " << static_cast<int>(control) << " offers id " << slot->callbackId;
        EXPECT_TRUE(taken.insert({ slot->panel, slot->callbackId }).second)
            << "control " << static_cast<int>(control) << " shares a slot";
    }
}

TEST(CallbackSlots, AnIdThePanelDoesNotAcceptInstallsNothing)
{
    CallbackSlots slots({ 17, 18 });
    int calls = 0;

    // The id 8 is not in the list, so it must be refused. Calling it afterwards, or calling 17,
    // which is accepted but has no callback, must simply do nothing.
    EXPECT_FALSE(slots.setCallback(8, [&] { ++calls; }));
    slots.call(8);
    slots.call(17);

    EXPECT_EQ(calls, 0);
    // The refused callback must not have landed in an accepted slot either.
    EXPECT_FALSE(slots.isSet(17));
}

struct ReporterCase {
    const char* name;
    std::optional<bool> presetListEnabled; // nothing: never told
    std::vector<std::string> lines;
};

void PrintTo(const ReporterCase& c, std::ostream* out)
{
    *out << c.name;
}

class ParameterChange : public ::testing::TestWithParam<ReporterCase> { };

TEST_P(ParameterChange, IsLoggedOnlyWhileThePresetListIsEnabled)
{
    ParameterChangeReporter reporter;
    std::vector<std::string> lines;
    // The time is fixed so that the expected text stays the same on every run; 9, 5, 3 is padded
    // to 09:05:03.
    reporter.setStatusMessage([&](StatusLog::Prefix prefix, const std::string& message) {
        lines.push_back(StatusLog::format(prefix, LocalTime { 9, 5, 3 }, message));
    });
    // This tests whether the optional holds a value, not the bool inside it. "Disabled" holds
    // false and still installs a function, which returns false; "NeverTold" installs none.
    if (const auto enabled = GetParam().presetListEnabled)
        reporter.setPresetListEnabled([enabled] { return *enabled; });

    reporter.report();

    EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(PresetList, ParameterChange,
    ::testing::Values(ReporterCase { "Enabled", true, { "[09:05:03] :  Parameter change OK.\n" } },
        ReporterCase { "Disabled", false, {} }, ReporterCase { "NeverTold", std::nullopt, {} }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace calyra
