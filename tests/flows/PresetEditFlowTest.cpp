/*
 * Drives PresetEditFlow through a real Pedal object connected to a simulated pedal, and compares
 * everything the user would see: log lines, message boxes and status bar words. A test that needs
 * a working link calls openPedal first; one that leaves it out runs over a closed link and gets a
 * transport failure. Successful writes are checked in the simulator's memory, not just by the
 * Outcome. Presets count from 0 in calls and from 1 in texts.
 */
#include "flows/PresetEditFlow.h"

#include "sim/FactoryContent.h"
#include "sim/SimulatedPedal.h"
#include "tests/support/FixedClock.h"
#include "tests/support/PresetNumbers.h"
#include "tests/support/RecordingReporter.h"
#include "tests/support/RecordingStatus.h"
#include "tests/support/SilentDiagnostics.h"

#include <gtest/gtest.h>

namespace calyra {
namespace {

using Lines = std::vector<std::string>;

const std::string supportEmail = "help@example.invalid";

class PresetEditFlowTest : public ::testing::Test {
protected:
    // Takes the options so that a derived fixture can give the simulator its faults before the
    // pedal is built on it.
    explicit PresetEditFlowTest(SimulatedPedal::Options options = {})
        : simulator(std::move(options))
    {
        pedal.link.setProgressSink(&status);
    }

    void openPedal()
    {
        pedal.link.initialise();
        // A failed ASSERT leaves only this helper, so the test that called it still runs on.
        ASSERT_EQ(pedal.link.openDevice(), PedalOpening::opened);
    }

    // Pads with spaces up to the title's fixed size. The copy has no bound of its own, so the text
    // must not be longer than a title.
    static TitleBytes titleOf(const std::string& text)
    {
        TitleBytes title;
        title.fill(' ');
        std::copy(text.begin(), text.end(), title.begin());
        return title;
    }

    // Members are built in this order and hold on to earlier ones: pedal needs simulator and
    // diagnostics, log needs reporter and clock, and flow needs pedal and log.
    SimulatedPedal simulator;
    test::SilentDiagnostics diagnostics;
    Pedal pedal { simulator, diagnostics };
    test::FixedClock clock;
    test::RecordingReporter reporter;
    test::RecordingStatus status;
    StatusLog log { reporter, clock };
    PresetEditFlow flow { pedal, log, supportEmail };
    OnePresetImage image {};
};

TEST_F(PresetEditFlowTest, ReadingTheSelectedPresetNumbersItFromOne)
{
    openPedal();
    EXPECT_TRUE(flow.readSelectedPreset(5, image).succeeded());

    EXPECT_EQ(reporter.lines,
        (Lines { "[09:05:03]:  Read operation from Preset 6 OK.\n",
            "[09:05:03]:  > Param setting as was saved in your pedal is now displayed.\n" }));
    EXPECT_EQ(status.words, (Lines { "Read complete.@1", "Ready..@0" }));
    // The record lies at the start of the image and the title at its own offset, so each is
    // compared separately.
    EXPECT_EQ(PresetRecord(image.data()), FactoryContent::preset(5));
    const PedalMemory::Title title = FactoryContent::title(5);
    EXPECT_TRUE(std::equal(title.begin(), title.end(), image.begin() + PresetImageLayout::onePresetTitleOffset));
    EXPECT_TRUE(reporter.boxes.empty());
}

TEST_F(PresetEditFlowTest, AFailedReadAdvisesAndLeavesTheStatusBarEmpty)
{
    // The link was never opened. Index 0 appears as "reading preset 1" in the context.
    const Outcome read = flow.readSelectedPreset(0, image);
    EXPECT_EQ(read.statusNow(), Status::transportFailure);
    EXPECT_EQ(read.context(), "reading preset 1");

    EXPECT_EQ(reporter.lines,
        (Lines {
            "[09:05:03]:  Read operation failed.\n", "[09:05:03]:  > No changes has been made. Please try again.\n" }));
    EXPECT_EQ(status.words, (Lines { "Read error.@1", "Ready..@0" }));
    ASSERT_EQ(reporter.boxes.size(), 1u);
    EXPECT_EQ(reporter.boxTitles[0], "Information");
    // rfind with position 0 tests whether the text starts with this sentence; the support address
    // may follow anywhere after it.
    EXPECT_EQ(reporter.boxes[0].rfind("Read / Write operation failed - please try again.", 0), 0u);
    EXPECT_NE(reporter.boxes[0].find("> < Direct support email : " + supportEmail + " >"), std::string::npos);
}

TEST_F(PresetEditFlowTest, WritingStoresTheRecordAndTitleInThePedal)
{
    openPedal();
    PresetRecord record = FactoryContent::preset(9);
    // An edited copy of preset 9 goes into slot 3, so the comparison with the memory cannot
    // succeed on factory content that was already there.
    record.setPeqGain(Channel::left, Band::at<2>(), 99);

    EXPECT_TRUE(flow.writeCurrentPreset(3, record, titleOf("My Edit")).succeeded());

    EXPECT_EQ(reporter.lines,
        (Lines { "[09:05:03] :  Write operation successful.\n",
            "[09:05:03] :  > Param setting as displayed has been saved to pedal.\n" }));
    // Unlike a read, a write leaves its last words standing, with no "Ready..@0" after them.
    EXPECT_EQ(status.words, (Lines { "Write completed.@1" }));
    const PedalMemory memory = simulator.memorySnapshot();
    EXPECT_EQ(PresetRecord(memory.presetBlock(3).data()), record);
    EXPECT_EQ(std::string(memory.title(3).begin(), memory.title(3).end()), "My Edit       ");
}

TEST_F(PresetEditFlowTest, AWriteOverAClosedLinkIsATransportFailure)
{
    EXPECT_EQ(
        flow.writeCurrentPreset(0, PresetRecord::withDefaults(), titleOf("x")).statusNow(), Status::transportFailure);

    EXPECT_EQ(
        reporter.lines, (Lines { "[09:05:03] :   Write operation failed, check the USB connection and try again.\n" }));
    EXPECT_EQ(reporter.boxes,
        (Lines { "Write operation failed - please try again.\n\n> Check USB connection and try again." }));
    EXPECT_EQ(reporter.boxTitles, (Lines { "Information" }));
    EXPECT_EQ(status.words, (Lines { "Write error.@1" }));
}

TEST_F(PresetEditFlowTest, APresetOutsideThePedalsIsRefusedUnsent)
{
    openPedal();
    // Opening the pedal may already have caused traffic, so the record is emptied to make sure
    // that what is found later comes from the calls below.
    simulator.clearTraffic();
    simulator.setRecordTraffic(true);
    for (const int preset : test::presetsOutOfRange) {
        EXPECT_FALSE(flow.readSelectedPreset(preset, image).succeeded()) << preset;
        EXPECT_FALSE(flow.writeCurrentPreset(preset, PresetRecord::withDefaults(), titleOf("x")).succeeded()) << preset;
    }
    EXPECT_TRUE(simulator.traffic().empty());
    // The write comes second in each pass, so its words are the last ones shown. A refused preset
    // still gets an error in the status bar although nothing was sent.
    EXPECT_EQ(status.words.back(), "Write error.@1");
}

class PresetEditFlowWithErrors : public PresetEditFlowTest {
protected:
    // Static because it is called for the base constructor's argument, when no part of this object
    // exists yet.
    static SimulatedPedal::Options persistentErrorStatus()
    {
        SimulatedPedal::Options options;
        options.faults.addWord("status:3");
        return options;
    }

    PresetEditFlowWithErrors()
        : PresetEditFlowTest(persistentErrorStatus())
    {
    }
};

TEST_F(PresetEditFlowWithErrors, AWriteThePedalKeepsRefusingIsADataError)
{
    openPedal();
    // The link is open and the pedal does answer, which is why this ends as a dataError and not as
    // the transportFailure of a closed link.
    const Outcome written = flow.writeCurrentPreset(0, PresetRecord::withDefaults(), titleOf("x"));
    EXPECT_EQ(written.statusNow(), Status::dataError);
    EXPECT_EQ(written.context(), "writing preset 1");

    EXPECT_EQ(reporter.lines, (Lines { "[09:05:03] :   Write operation failed due to data error, try again.\n" }));
    EXPECT_EQ(reporter.boxes, (Lines { "Data errors detected while writing preset data, please try again." }));
    EXPECT_EQ(reporter.boxTitles, (Lines { "Information" }));
    EXPECT_EQ(status.words, (Lines { "Write error.@1" }));
}

} // namespace
} // namespace calyra
