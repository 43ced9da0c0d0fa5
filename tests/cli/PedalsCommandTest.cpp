/*
 * Runs whole commands against simulated pedals and checks the exit code and a piece of what was
 * told. The rows cover listing the attached pedals, choosing one by serial number or device path,
 * and refusing when the choice is missing, unknown or contradictory. Each run has standard error
 * caught and CALYRA_PEDAL_SERIAL set or cleared beforehand, since both would otherwise depend on
 * where the tests run.
 */
#include "cli/CliApp.h"
#include "tests/cli/CliRunner.h"
#include "tests/support/EnvironmentChange.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace calyra {
namespace {

using test::CapturedStandardError;
using test::CliRun;
using test::runCli;

// The simulation brings VL4821 at sim:velmora-1 by itself; each --sim-pedal adds another, here
// VL5007 at sim:velmora-2.
const std::vector<std::string> twoPedals { "--simulate", "--sim-pedal", "VL5007" };
// A pedal in its bootloader is listed without a serial number, as "-" or as null in JSON, so the
// rows below name it by its path.
const std::vector<std::string> oneInItsBootloader { "--simulate", "--sim-pedal", "VL5007:bootloader" };

// Takes the left list by value and extends that copy, so the shared lists above stay as they are.
std::vector<std::string> operator+(std::vector<std::string> words, const std::vector<std::string>& more)
{
    words.insert(words.end(), more.begin(), more.end());
    return words;
}

struct PedalsCase {
    const char* name;
    std::vector<std::string> words;
    int exitCode;
    // Found on standard output, or standard error where the command refuses.
    std::string shown;
};

void PrintTo(const PedalsCase& pedalsCase, std::ostream* out)
{
    *out << pedalsCase.name;
}

class PedalsOnTheCommandLine : public ::testing::TestWithParam<PedalsCase> { };

TEST_P(PedalsOnTheCommandLine, ListsChoosesOrRefuses)
{
    // A serial number set in the tester's own environment would choose a pedal and upset the rows
    // that expect a refusal or both pedals.
    test::EnvironmentChange noChoice;
    noChoice.unset("CALYRA_PEDAL_SERIAL");
    CapturedStandardError errors;
    const CliRun run = runCli(GetParam().words);
    const std::string told = errors.release();
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << told;
    // Both outputs are searched as one text, so a row does not prove which of the two carried its
    // words.
    EXPECT_NE((run.out + told).find(GetParam().shown), std::string::npos) << run.out << told;
}

// The exit code is 64 where the command line itself is refused and 2 where it is sound but the
// named pedal is not attached. --serial is accepted before and after the command. With two pedals,
// info and pedals show both, while swap and backup refuse until one is named, listing the
// candidates. The expected pieces include column spacing, so a change of the table's layout shows
// up here.
INSTANTIATE_TEST_SUITE_P(Cases, PedalsOnTheCommandLine,
    ::testing::Values(PedalsCase { "one_listed", { "--simulate", "pedals" }, 0,
                          "VL4821    application    2.1.4     sim:velmora-1\n" },
        PedalsCase { "two_listed", twoPedals + std::vector<std::string> { "pedals" }, 0,
            "VL5007    application    2.1.4     sim:velmora-2\n" },
        PedalsCase { "bootloader_listed_by_path_and_mode", oneInItsBootloader + std::vector<std::string> { "pedals" },
            0, "-         bootloader     2.1.4     sim:velmora-2\n" },
        PedalsCase { "listed_as_json", twoPedals + std::vector<std::string> { "pedals", "--json" }, 0,
            "{\"serial_number\": \"VL5007\", \"mode\": \"application\", \"firmware_version\": \"2.1.4\", "
            "\"device_path\": \"sim:velmora-2\"}]}\n" },
        PedalsCase { "bootloader_serial_is_null_in_json",
            oneInItsBootloader + std::vector<std::string> { "pedals", "--json" }, 0,
            "{\"serial_number\": null, \"mode\": \"bootloader\"" },
        PedalsCase { "info_shows_both", twoPedals + std::vector<std::string> { "info" }, 0,
            "VL4821    application    2.1.4     sim:velmora-1\nVL5007    application" },
        PedalsCase { "info_of_the_one_named", twoPedals + std::vector<std::string> { "--serial", "VL5007", "info" }, 0,
            "serial number: VL5007\n" },
        PedalsCase { "bootloader_named_by_path",
            oneInItsBootloader + std::vector<std::string> { "info", "--serial", "sim:velmora-2" }, 0,
            "mode: bootloader\n" },
        PedalsCase { "swap_refused_unnamed", twoPedals + std::vector<std::string> { "swap", "1", "2" }, 64,
            "2 pedals are attached; name the one to talk to with --serial S (or CALYRA_PEDAL_SERIAL):\n" },
        PedalsCase {
            "backup_refused_unnamed", twoPedals + std::vector<std::string> { "backup" }, 64, "VL4821    application" },
        PedalsCase { "swap_on_the_one_named",
            twoPedals + std::vector<std::string> { "swap", "1", "2", "--serial", "VL5007" }, 0,
            "Swap operation of Preset 1 and Preset 2 successful." },
        PedalsCase { "unknown_serial", twoPedals + std::vector<std::string> { "--serial", "VL9999", "info" }, 2,
            "no pedal attached answers to VL9999\n" },
        PedalsCase { "serial_beside_backup_file",
            std::vector<std::string> { "--backup-file", "some.bkp", "--serial", "VL4821", "info" }, 64,
            "--backup-file and --serial each choose the pedal; give one" },
        PedalsCase { "sim_pedal_without_simulate", std::vector<std::string> { "--sim-pedal", "VL5007", "pedals" }, 64,
            "--sim-pedal needs --simulate" },
        PedalsCase { "sim_pedal_with_a_bad_serial",
            std::vector<std::string> { "--simulate", "--sim-pedal", "VL50:boot", "pedals" }, 64,
            "--sim-pedal VL50:boot is not a six-character serial number" }),
    [](const ::testing::TestParamInfo<PedalsCase>& caseInfo) { return std::string(caseInfo.param.name); });

// A plain test may share the suite's name, as the rows above run under
// Cases/PedalsOnTheCommandLine. Without the variable, info would list both pedals; the "serial
// number:" line shows that one was chosen.
TEST(PedalsOnTheCommandLine, TheEnvironmentNamesThePedalWhereNoOptionDoes)
{
    test::EnvironmentChange spare;
    spare.set("CALYRA_PEDAL_SERIAL", "VL5007");
    CapturedStandardError errors;
    const CliRun run = runCli(twoPedals + std::vector<std::string> { "info" });
    errors.release();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("serial number: VL5007\n"), std::string::npos);
}

} // namespace
} // namespace calyra
