#include "flows/SwapFlow.h"

#include "device/Crc16.h"
#include "device/PassThroughTransport.h"
#include "device/PedalGeometry.h"
#include "platform/FileAccess.h"
#include "presets/SwapRecoveryFile.h"

#include "sim/FactoryContent.h"
#include "sim/SimulatedPedal.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ReadAllImages.h"
#include "tests/support/RecordingReporter.h"
#include "tests/support/RecordingStatus.h"
#include "tests/support/SilentDiagnostics.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>

namespace calyra {
namespace {

using Step = SwapFlow::Step;
using Lines = std::vector<std::string>;

// Presets 3 and 7 as the user numbers them.
constexpr int source = 2;
constexpr int destination = 6;
// Each step reads or writes one preset: three requests.
constexpr int requestsPerStep = 3;

OnePresetImage factoryImage(int preset)
{
    OnePresetImage image {};
    const auto record = FactoryContent::preset(static_cast<std::size_t>(preset)).bytes();
    const auto title = FactoryContent::title(static_cast<std::size_t>(preset));
    std::copy(record.begin(), record.end(), image.begin());
    std::copy(title.begin(), title.end(), image.begin() + PresetImageLayout::onePresetTitleOffset);
    return image;
}

// The pedal's replies as they cross the cable, one of them changed on the
// way: a data byte of the reply to the chosen request, with its CRC made to
// match, so that the program takes it for what the pedal holds.
class ReplyChanger : public PassThroughTransport {
public:
    using PassThroughTransport::PassThroughTransport;

    void changeReplyTo(int request) { changedRequest = request; }

    int write(const std::uint8_t* report, std::size_t length) override
    {
        ++requestsSent;
        return PassThroughTransport::write(report, length);
    }

    int read(std::uint8_t* report, std::size_t capacity, int timeoutMs) override
    {
        const int received = PassThroughTransport::read(report, capacity, timeoutMs);
        if (requestsSent == changedRequest && received > static_cast<int>(PresetImageLayout::halfSize + 2)) {
            report[1 + 5] ^= 0x01;
            appendCrc16(report + 1, PresetImageLayout::halfSize);
        }
        return received;
    }

private:
    int requestsSent = 0;
    int changedRequest = 0;
};

class SwapFlowTest : public ::testing::Test {
protected:
    SwapFlowTest()
    {
        pedal.link.setProgressSink(&status);
        pedal.link.initialise();
        EXPECT_EQ(pedal.link.openDevice(), PedalOpening::opened);
    }

    // Every preset but the two exchanged is as it was.
    void expectSwapped() const
    {
        const PedalMemory memory = simulator.memorySnapshot();
        for (int preset = 0; preset < PresetImageLayout::presetCount; ++preset) {
            const int expected = preset == source ? destination : preset == destination ? source : preset;
            EXPECT_EQ(test::onePresetOf(memory, preset), factoryImage(expected)) << "preset " << preset + 1;
        }
    }

    SimulatedPedal simulator;
    ReplyChanger cable { simulator };
    test::SilentDiagnostics diagnostics;
    Pedal pedal { cable, diagnostics };
    test::FixedClock clock;
    test::RecordingReporter reporter;
    test::RecordingStatus status;
    StatusLog log { reporter, clock };
    test::TemporaryFolder recoveryFolder;
    SwapFlow flow { pedal, log, recoveryFolder.path };
};

TEST_F(SwapFlowTest, ExchangesRecordsAndTitlesAndChecksThemByReadingBack)
{
    const SwapFlow::Report report = flow.swap(source, destination);

    ASSERT_TRUE(report.outcome.succeeded()) << report.outcome.context();
    expectSwapped();
    EXPECT_EQ(simulator.requestCount(), 6 * requestsPerStep);
    EXPECT_EQ(reporter.lines,
        (Lines { "[09:05:03] :  Swap operation of Preset 3 and Preset 7 successful.\n",
            "[09:05:03] :  > Preset 3 now holds what was Preset 7, and Preset 7 what was Preset 3.\n" }));
    EXPECT_EQ(status.words, (Lines { "Swap completed.@1" }));
    EXPECT_EQ(flow.sourceImage(), factoryImage(source));
    EXPECT_FALSE(flow.canRetry());
    // A swap that succeeded leaves no recovery file behind.
    EXPECT_TRUE(report.recoveryFile.empty());
    EXPECT_TRUE(std::filesystem::is_empty(recoveryFolder.path));
}

TEST_F(SwapFlowTest, TheSamePresetTwiceOrOneOutOfRangeIsRefusedBeforeAnythingIsSent)
{
    for (const auto& [a, b] : { std::pair { 4, 4 }, std::pair { -1, 3 }, std::pair { 3, PedalGeometry::presetCount } })
        EXPECT_EQ(flow.swap(a, b).outcome.statusNow(), Status::refused) << a << " " << b;
    EXPECT_EQ(simulator.requestCount(), 0);
}

TEST_F(SwapFlowTest, ExecutingTheSamePairAgainAfterAFailureCarriesOnWithWhatWasRead)
{
    FaultPlan faults;
    // The second write fails after the first went out: preset 7 already holds preset 3.
    ASSERT_TRUE(faults.addWord("timeout@10"));
    simulator.setFaults(faults);
    ASSERT_EQ(flow.swapOrRetry(source, destination).step, Step::writeSource);
    simulator.setFaults({});
    simulator.clearTraffic();

    ASSERT_TRUE(flow.swapOrRetry(source, destination).outcome.succeeded());

    expectSwapped();
    // No fresh read of the half-swapped presets: the write comes first.
    EXPECT_EQ(simulator.receivedRequests().front()[1], 0x07);
}

// Both writes went out but the source's record reads back with one byte
// changed: the swap is not done, and the recovery file stays.
TEST_F(SwapFlowTest, APresetThatReadsBackDifferentIsADataErrorAndKeepsTheRecoveryFile)
{
    // The first request of reading the source back.
    cable.changeReplyTo(static_cast<int>(Step::verifySource) * requestsPerStep + 1);

    const SwapFlow::Report report = flow.swap(source, destination);

    EXPECT_EQ(report.outcome.statusNow(), Status::dataError);
    EXPECT_EQ(report.outcome.context(), "Preset 3 reads back different from what was written");
    EXPECT_EQ(report.step, Step::verifySource);
    EXPECT_TRUE(flow.canRetry());
    SwapRecovery kept;
    ASSERT_TRUE(SwapRecoveryFile::read(report.recoveryFile, kept).succeeded()) << report.recoveryFile;
    EXPECT_EQ(kept.slots[0].image, factoryImage(source));
    EXPECT_EQ(kept.slots[1].image, factoryImage(destination));
    EXPECT_EQ(status.words.back(), "Swap error.@1");
}

// Where the two presets cannot be kept first, nothing is written.
TEST_F(SwapFlowTest, NoWriteIsMadeWhereTheRecoveryFileCannotBeWritten)
{
    SwapFlow blocked { pedal, log, recoveryFolder.path / "a file" / "swaps" };
    std::FILE* file = platform::openFile(recoveryFolder.path / "a file", "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);

    const SwapFlow::Report report = blocked.swap(source, destination);

    EXPECT_EQ(report.outcome.statusNow(), Status::fileWriteFailed);
    EXPECT_EQ(report.slotState, "Nothing was written: Preset 3 and Preset 7 are as they were.");
    EXPECT_NE(reporter.boxes.back().find("the presets could not be kept for recovery first"), std::string::npos)
        << reporter.boxes.back();
    EXPECT_EQ(simulator.requestCount(), 2 * requestsPerStep);
    EXPECT_EQ(test::onePresetOf(simulator.memorySnapshot(), source), factoryImage(source));
    EXPECT_EQ(test::onePresetOf(simulator.memorySnapshot(), destination), factoryImage(destination));
}

struct StepFault {
    int request; // counted from 1 within the swap
    const char* kind;
};

bool isWriteRequest(int request)
{
    const int step = (request - 1) / requestsPerStep;
    return step == static_cast<int>(Step::writeDestination) || step == static_cast<int>(Step::writeSource);
}

std::string faultWord(const StepFault& fault)
{
    const std::string at = "@" + std::to_string(fault.request);
    const std::string kind = fault.kind;
    if (kind == "data")
        // Three bad answers in a row: every attempt of the exchange fails.
        return (isWriteRequest(fault.request) ? "status:3" : "crc:3") + at;
    return kind + at;
}

void PrintTo(const StepFault& fault, std::ostream* out)
{
    *out << faultWord(fault);
}

const char* const expectedStates[] = {
    "Nothing was written: Preset 3 and Preset 7 are as they were.",
    "Nothing was written: Preset 3 and Preset 7 are as they were.",
    "Preset 3 is as it was; Preset 7 may hold part of what was Preset 3.",
    "Preset 7 now holds what was Preset 3; Preset 3 may hold part of what was Preset 7.",
    "Both presets were written but could not be checked: Preset 3 should hold what was Preset 7, and Preset 7 what was "
    "Preset 3.",
    "Both presets were written but could not be checked: Preset 3 should hold what was Preset 7, and Preset 7 what was "
    "Preset 3.",
};

class SwapWithFault : public SwapFlowTest, public ::testing::WithParamInterface<StepFault> { };

TEST_P(SwapWithFault, SaysWhichSlotHoldsWhatLosesNothingAndFinishesOnRetry)
{
    FaultPlan faults;
    ASSERT_TRUE(faults.addWord(faultWord(GetParam())));
    simulator.setFaults(faults);
    const int step = (GetParam().request - 1) / requestsPerStep;

    const SwapFlow::Report failed = flow.swap(source, destination);

    ASSERT_FALSE(failed.outcome.succeeded());
    EXPECT_EQ(static_cast<int>(failed.step), step);
    EXPECT_EQ(failed.slotState, expectedStates[step]);
    EXPECT_EQ(status.words.back(), "Swap error.@1");
    ASSERT_FALSE(reporter.lines.empty());
    EXPECT_NE(reporter.lines.back().find(failed.slotState), std::string::npos) << reporter.lines.back();
    ASSERT_EQ(reporter.boxes.size(), 1u);
    EXPECT_TRUE(flow.canRetry());

    // Once a write was begun, both presets as they were read are in the
    // recovery file that the box names with the command that puts them back.
    if (step >= static_cast<int>(Step::writeDestination)) {
        SwapRecovery kept;
        ASSERT_TRUE(SwapRecoveryFile::read(failed.recoveryFile, kept).succeeded()) << failed.recoveryFile;
        EXPECT_EQ(kept.slots[0].preset, source);
        EXPECT_EQ(kept.slots[0].image, factoryImage(source));
        EXPECT_EQ(kept.slots[1].preset, destination);
        EXPECT_EQ(kept.slots[1].image, factoryImage(destination));
        EXPECT_NE(reporter.boxes.back().find(failed.recoveryFile.string() + ": try again to finish the swap, or "
                      + SwapFlow::restoreCommand(failed.recoveryFile) + " puts both back where they were."),
            std::string::npos)
            << reporter.boxes.back();
    } else {
        EXPECT_TRUE(failed.recoveryFile.empty());
        EXPECT_TRUE(std::filesystem::is_empty(recoveryFolder.path));
    }

    // Whatever each slot holds now, both presets are still in memory where
    // they were read.
    if (step > static_cast<int>(Step::readSource)) {
        EXPECT_EQ(flow.sourceImage(), factoryImage(source));
    }
    if (step > static_cast<int>(Step::readDestination)) {
        EXPECT_EQ(flow.destinationImage(), factoryImage(destination));
    }
    // Until a write went out, the pedal is untouched.
    if (step <= static_cast<int>(Step::readDestination)) {
        EXPECT_EQ(test::onePresetOf(simulator.memorySnapshot(), destination), factoryImage(destination));
    }

    simulator.setFaults({});
    const SwapFlow::Report retried = flow.retry();
    ASSERT_TRUE(retried.outcome.succeeded()) << retried.outcome.context();
    expectSwapped();
    EXPECT_TRUE(std::filesystem::is_empty(recoveryFolder.path));
    EXPECT_EQ(status.words.back(), "Swap completed.@1");
}

std::vector<StepFault> everyRequestOfTheSwap()
{
    std::vector<StepFault> faults;
    for (int request = 1; request <= 6 * requestsPerStep; ++request)
        for (const char* kind : { "timeout", "short-write", "short-reply", "data" })
            // A status reply is accepted at any length: only reads have a short reply.
            if (std::string(kind) != "short-reply" || !isWriteRequest(request))
                faults.push_back({ request, kind });
    return faults;
}

INSTANTIATE_TEST_SUITE_P(
    SwapFlow, SwapWithFault, ::testing::ValuesIn(everyRequestOfTheSwap()), [](const auto& caseInfo) {
        std::string name = faultWord(caseInfo.param);
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

} // namespace
} // namespace calyra
