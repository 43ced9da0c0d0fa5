/*
 * Checks the words that name an undo step, found by comparing the record before and after it. Each
 * case changes a copy of the default record and states the expected words. One changed value is
 * named exactly, several values of one band are gathered under that band, and changes to different
 * bands become a count. Band numbers in the words start at 1, while the band indexes in the code
 * start at 0.
 */
#include "editing/EditStepName.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace calyra {
namespace {

struct StepCase {
    const char* name;
    // Must move a value away from its default, or the two records stay equal and the step is
    // called just "edit".
    std::function<void(PresetRecord&)> change;
    const char* words;
};

// GoogleTest finds this overload by the argument's namespace and prints the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const StepCase& step, std::ostream* out)
{
    *out << step.name;
}

class StepNames : public testing::TestWithParam<StepCase> { };

TEST_P(StepNames, SayWhatTheStepChanged)
{
    // The change works on a copy, so the two records differ in nothing but what the case sets.
    const PresetRecord before = PresetRecord::withDefaults();
    PresetRecord after = before;
    GetParam().change(after);

    EXPECT_EQ(EditStepName::between(before, after), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(Changes, StepNames,
    testing::Values(StepCase { "Nothing", [](PresetRecord&) {}, "edit" },
        StepCase { "OneGainOnBothLinkedChannels",
            [](PresetRecord& r) {
                // The same change on both channels counts as one, and the words do not mention a
                // channel.
                r.setPeqGain(Channel::left, Band::at<1>(), 90);
                r.setPeqGain(Channel::right, Band::at<1>(), 90);
            },
            "band 2 gain" },
        StepCase { "ADragOfBand4",
            [](PresetRecord& r) {
                // Two values of one band are both named, joined by "and".
                r.setPeqFrequency(Channel::left, Band::at<3>(), 1200);
                r.setPeqGain(Channel::left, Band::at<3>(), 60);
            },
            "band 4 frequency and gain" },
        StepCase { "AResetOfBand3",
            [](PresetRecord& r) {
                // With frequency, gain and Q all changed, the list is dropped and only the band is
                // named.
                r.setPeqFrequency(Channel::left, Band::at<2>(), 700);
                r.setPeqGain(Channel::left, Band::at<2>(), 75);
                r.setPeqQ(Channel::left, Band::at<2>(), 6);
            },
            "band 3" },
        StepCase { "ATypeChoice",
            [](PresetRecord& r) { r.setBandType(Channel::right, Band::at<0>(), PresetRecord::highPass); },
            "band 1 type" },
        StepCase { "ABandSwitchedOff", [](PresetRecord& r) { r.setBandEnabled(Channel::left, Band::at<4>(), 0); },
            "band 5 type" },
        StepCase { "TheEqMode", [](PresetRecord& r) { r.setEqMode(PresetRecord::vintage); }, "EQ mode" },
        StepCase { "TheLink", [](PresetRecord& r) { r.setChannelsLinked(false); }, "channel link" },
        StepCase { "ASimpleKnob", [](PresetRecord& r) { r.setSimpleKnob(Channel::left, SimpleKnob::treble, 80); },
            "simple EQ knob 3" },
        StepCase { "AVintageGain", [](PresetRecord& r) { r.setVintageGain(Channel::right, VintageSection::low, 100); },
            "vintage low gain" },
        StepCase { "TwoBands",
            [](PresetRecord& r) {
                // Two bands have no common name, so the words fall back to a count.
                r.setPeqQ(Channel::left, Band::at<0>(), 20);
                r.setPeqQ(Channel::left, Band::at<1>(), 20);
            },
            "2 changes" }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace calyra
