/*
 * Checks the two decisions PedalChoice makes from lists of attached devices. choose picks a pedal
 * by the wanted name, or by its being the only one, and follow finds a chosen pedal again after
 * its path or its serial number changed. Both return a verdict with a device, and the tables
 * expect an empty device with a verdict that names no pedal. The rows share a few constants in
 * which an empty serial number marks a pedal in its bootloader.
 */
#include "session/PedalChoice.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace calyra {
namespace {

using Verdict = PedalChoice::Verdict;
using Return = PedalChoice::Return;

const AttachedDevice stage { "/dev/hidraw0", "VL4821" };
const AttachedDevice spare { "/dev/hidraw1", "VL5007" };
// In its bootloader a pedal has no serial number to be matched by, so these entries differ from
// one another by path alone.
const AttachedDevice stageInBootloader { "/dev/hidraw2", "" };
const AttachedDevice spareInBootloader { "/dev/hidraw3", "" };
// Shares its path with stage but not its serial number, for the case where a restart brings the
// pedal back at the path it had.
const AttachedDevice stageInBootloaderAtItsOldPath { "/dev/hidraw0", "" };
const AttachedDevice stageAtAnotherPath { "/dev/hidraw4", "VL4821" };
const AttachedDevice stranger { "/dev/hidraw5", "VL6000" };

struct ChooseCase {
    const char* name;
    std::vector<AttachedDevice> attached;
    std::string wanted;
    Verdict verdict;
    AttachedDevice pedal;
};

void PrintTo(const ChooseCase& choosing, std::ostream* out)
{
    *out << choosing.name;
}

class PedalChoosing : public ::testing::TestWithParam<ChooseCase> { };

TEST_P(PedalChoosing, NamesThePedalOrSaysWhyNot)
{
    const PedalChoice::Choosing choosing = PedalChoice::choose(GetParam().attached, GetParam().wanted);
    EXPECT_EQ(choosing.verdict, GetParam().verdict);
    EXPECT_EQ(choosing.pedal, GetParam().pedal);
}

// A wanted name is compared with the serial number and with the path, which is the way to name a
// pedal in its bootloader. An empty name means no choice was made: one attached pedal is then
// taken and two give mustChoose. It must not be matched against the empty serial numbers of
// bootloaders, or the last row would choose one of them. A name that fits nothing is not replaced
// by the only pedal there.
INSTANTIATE_TEST_SUITE_P(Cases, PedalChoosing,
    ::testing::Values(ChooseCase { "none_attached", {}, "", Verdict::noPedal, {} },
        ChooseCase { "none_attached_one_named", {}, "VL4821", Verdict::notAttached, {} },
        ChooseCase { "the_only_one", { stage }, "", Verdict::chosen, stage },
        ChooseCase { "the_only_one_in_its_bootloader", { stageInBootloader }, "", Verdict::chosen, stageInBootloader },
        ChooseCase { "two_none_named", { stage, spare }, "", Verdict::mustChoose, {} },
        ChooseCase { "two_one_named_by_serial", { stage, spare }, "VL5007", Verdict::chosen, spare },
        ChooseCase { "two_another_named", { stage, spare }, "VL6000", Verdict::notAttached, {} },
        ChooseCase { "the_only_one_is_not_the_one_named", { stage }, "VL5007", Verdict::notAttached, {} },
        ChooseCase { "bootloader_named_by_path", { stage, stageInBootloader }, "/dev/hidraw2", Verdict::chosen,
            stageInBootloader },
        ChooseCase { "an_empty_serial_names_no_bootloader", { stageInBootloader, spareInBootloader }, "",
            Verdict::mustChoose, {} }),
    [](const ::testing::TestParamInfo<ChooseCase>& caseInfo) { return std::string(caseInfo.param.name); });

// others holds the devices that were beside the chosen one before it left, and attached holds
// those present now. An empty serialNumber means that the pedal's number was never learned.
struct FollowCase {
    const char* name;
    AttachedDevice chosen;
    std::string serialNumber;
    std::vector<AttachedDevice> others;
    std::vector<AttachedDevice> attached;
    Return verdict;
    AttachedDevice pedal;
};

void PrintTo(const FollowCase& following, std::ostream* out)
{
    *out << following.name;
}

class PedalFollowing : public ::testing::TestWithParam<FollowCase> { };

TEST_P(PedalFollowing, FindsThePedalThatLeftAndNoOther)
{
    const FollowCase& c = GetParam();
    const PedalChoice::Following found = PedalChoice::follow(c.chosen, c.serialNumber, c.others, c.attached);
    EXPECT_EQ(found.verdict, c.verdict);
    EXPECT_EQ(found.pedal, c.pedal);
}

// A matching serial number settles the case at whatever path it appears. Otherwise the candidates
// are bootloaders that were not among the others: with /dev/hidraw3 there before and /dev/hidraw2
// and /dev/hidraw3 there now, only /dev/hidraw2 is new and is taken. Two new ones give ambiguous,
// even when one sits at an old path and the serial number is unknown. A device with a different
// serial number is no candidate, so the pedal counts as away.
INSTANTIATE_TEST_SUITE_P(Cases, PedalFollowing,
    ::testing::Values(FollowCase { "still_there", stage, "VL4821", { spare }, { stage, spare }, Return::back, stage },
        FollowCase { "same_serial_at_another_path", stage, "VL4821", { spare }, { spare, stageAtAnotherPath },
            Return::back, stageAtAnotherPath },
        FollowCase { "into_its_bootloader_beside_another", stage, "VL4821", { spare }, { spare, stageInBootloader },
            Return::back, stageInBootloader },
        FollowCase { "into_its_bootloader_at_its_old_path", stage, "VL4821", { spare },
            { stageInBootloaderAtItsOldPath, spare }, Return::back, stageInBootloaderAtItsOldPath },
        FollowCase { "into_its_bootloader_beside_one_already_there", stage, "VL4821", { spareInBootloader },
            { spareInBootloader, stageInBootloader }, Return::back, stageInBootloader },
        FollowCase { "back_from_its_bootloader_by_serial", stageInBootloader, "VL4821", { spare }, { stage, spare },
            Return::back, stage },
        FollowCase { "gone", stage, "VL4821", { spare }, { spare }, Return::away, {} },
        FollowCase { "another_serial_is_never_it", stage, "VL4821", { spare }, { spare, stranger }, Return::away, {} },
        FollowCase { "two_new_bootloaders_ask", stage, "VL4821", {}, { stageInBootloader, spareInBootloader },
            Return::ambiguous, {} },
        FollowCase { "serial_unknown_and_two_could_be_it", stageInBootloader, "", { spare },
            { spare, stageInBootloaderAtItsOldPath, spareInBootloader }, Return::ambiguous, {} }),
    [](const ::testing::TestParamInfo<FollowCase>& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace calyra
