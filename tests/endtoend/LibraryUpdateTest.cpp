/*
 * Runs the library update and the factory reset end to end against a simulated pedal, with the
 * library files written to a temporary folder before each test. A test builds a bench, connects
 * it, runs a flow on that folder, then compares the outcome with the pedal's memory, the requests
 * it received, the boxes and the log. Failures are provoked in two ways: by spoiling a file on
 * disk, or by fault words handed to the bench when it is built. Numbers in those words count the
 * connection's own requests too, so a number found on one bench holds only for a bench set up
 * alike.
 */
#include "device/PresetImageLayout.h"
#include "flows/FactoryResetFlow.h"
#include "flows/LibraryUpdateFlow.h"
#include "tests/endtoend/PedalBench.h"
#include "tests/support/SystemFiles.h"
#include "tests/support/TemporaryFolder.h"
#include "update/DisplayBitmaps.h"
#include "update/FactoryImage.h"
#include "update/LibrarySamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

namespace calyra {
namespace {

namespace fs = std::filesystem;
using Mode = PedalFirmware::Mode;

// Copies a stretch of the flash into a vector, so that it can be compared with an expected image
// in a single EXPECT_EQ.
std::vector<std::uint8_t> stored(const FlashMemory& flash, std::size_t address, std::size_t sizeBytes)
{
    std::vector<std::uint8_t> bytes(sizeBytes);
    flash.read(address, bytes.data(), sizeBytes);
    return bytes;
}

class Libraries : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no flow is tried on an
    // incomplete folder.
    void SetUp() override { ASSERT_TRUE(LibrarySamples::write(binFolder)); }

    // Must stay above binFolder, whose initialiser reads scratch.path: members are initialised in
    // the order of their declaration.
    test::TemporaryFolder scratch;
    const fs::path binFolder = scratch.path / "bin";
};

// Each image has to start exactly at its own address: bitmaps at 0x000000, prototypes at 0x200000,
// factory presets at 0x202000. All three are read from one snapshot taken after the flow has
// returned.
TEST_F(Libraries, LibraryUpdateFillsTheThreeAreasOfTheExternalFlash)
{
    test::PedalBench bench({}, Mode::bootloader);
    bench.connect(expectBootloader);
    ASSERT_EQ(LibraryUpdateFlow(*bench.pedal, bench.log).run(binFolder).statusNow(), Status::ok);

    const PedalMemory memory = bench.simulator->memorySnapshot();
    const std::vector<std::uint8_t> bitmaps = DisplayBitmaps::buildImage();
    EXPECT_EQ(stored(memory.efm(), 0x000000, bitmaps.size()), bitmaps);
    const std::vector<std::uint8_t> prototypes = LibrarySamples::prototypes();
    EXPECT_EQ(stored(memory.efm(), 0x200000, prototypes.size()), prototypes);
    const std::vector<std::uint8_t> factory = FactoryImage::build(LibrarySamples::factoryPresets()).value();
    // The comparison stops at lengthBytes on both sides, so nothing is claimed about bytes beyond
    // it.
    EXPECT_EQ(stored(memory.efm(), 0x202000, FactoryImage::lengthBytes),
        std::vector<std::uint8_t>(factory.begin(), factory.begin() + FactoryImage::lengthBytes));
    EXPECT_TRUE(bench.reporter.boxes.empty());
}

// One way of spoiling one library file. The name ends up in the test's name, so it must be unique
// and hold no spaces; spoil receives the full path of the file.
struct BadLibraryFile {
    const char* name;
    const char* file;
    std::function<void(const fs::path&)> spoil;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadLibraryFile& bad, std::ostream* os)
{
    *os << bad.name;
}

class BadLibraryFiles : public Libraries, public ::testing::WithParamInterface<BadLibraryFile> { };

// Nothing reaches the pedal, not even the first erase, while either file is bad.
TEST_P(BadLibraryFiles, AreFoundBeforeAnythingIsSent)
{
    // SetUp has already written good files, so exactly one of them is bad in each case.
    GetParam().spoil(binFolder / GetParam().file);
    test::PedalBench bench({}, Mode::bootloader);
    bench.connect(expectBootloader);
    // The connection has sent requests of its own. Dropping them here lets the empty list below
    // speak for the update alone.
    bench.simulator->clearTraffic();

    const Outcome outcome = LibraryUpdateFlow(*bench.pedal, bench.log).run(binFolder);

    EXPECT_EQ(outcome.statusNow(), Status::badFile);
    // rfind from position 0 can match only at the very start, so this is a starts-with test. The
    // context must open with the path of the bad file and a colon; the words after that are left
    // free.
    EXPECT_EQ(outcome.context().rfind((binFolder / GetParam().file).string() + ": ", 0), 0u) << outcome.context();
    EXPECT_TRUE(bench.requests().empty());
    // Fatal when it fails, because boxes[0] is read next and an empty vector has no such element.
    ASSERT_EQ(bench.reporter.boxes.size(), 1u);
    EXPECT_EQ(
        bench.reporter.boxes[0].rfind("A problem is encountered while trying to access one of the library files.", 0),
        0u);
}

const auto removed = [](const fs::path& file) { fs::remove(file); };
// The stream is closed at once, which leaves the file in place with a length of zero.
const auto emptied = [](const fs::path& file) { std::ofstream(file, std::ios::trunc); };
// Takes off the last byte only, so a length check with any slack would let the file through.
const auto shortened = [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) - 1); };
// The file has to go first: create_directory does not replace a file of the same name.
const auto madeAFolder = [](const fs::path& file) {
    fs::remove(file);
    fs::create_directory(file);
};
// A plain open of a named pipe for reading can block until a writer appears, so a flow that opened
// it without looking at its type could hang here.
const auto madeAPipe = [](const fs::path& file) {
    fs::remove(file);
    test::makeNamedPipe(file);
};

// The last argument turns each case's name into the end of the test name, as in
// Libraries/BadLibraryFiles.AreFoundBeforeAnythingIsSent/missing_prototypes.
INSTANTIATE_TEST_SUITE_P(Libraries, BadLibraryFiles,
    ::testing::Values(BadLibraryFile { "missing_prototypes", "vlmr_protoset.bin", removed },
        BadLibraryFile { "missing_factory_presets", "vlmr_factoryset.bin", removed },
        BadLibraryFile { "empty_factory_presets", "vlmr_factoryset.bin", emptied },
        BadLibraryFile { "short_factory_presets", "vlmr_factoryset.bin", shortened },
        BadLibraryFile { "short_prototypes", "vlmr_protoset.bin", shortened },
        BadLibraryFile { "factory_presets_a_folder", "vlmr_factoryset.bin", madeAFolder },
        BadLibraryFile { "factory_presets_a_pipe", "vlmr_factoryset.bin", madeAPipe }),
    [](const ::testing::TestParamInfo<BadLibraryFile>& caseInfo) { return std::string(caseInfo.param.name); });

// The bitmaps' write fails: said in a box, the log and the status word; the
// later phases still run, and the update as a whole has failed.
TEST_F(Libraries, AFailedFirstPhaseFailsTheUpdate)
{
    // The fault must strike while the bitmaps are being written: the context expected below names
    // phase 1 and its write step.
    test::PedalBench bench({ "short-write@40" }, Mode::bootloader);
    bench.connect(expectBootloader);

    const Outcome outcome = LibraryUpdateFlow(*bench.pedal, bench.log).run(binFolder);

    EXPECT_EQ(outcome.statusNow(), Status::transportFailure);
    EXPECT_EQ(outcome.context(), "library update: phase 1: write");
    // Only the first box is pinned down; the number of boxes after it is left open.
    ASSERT_FALSE(bench.reporter.boxes.empty());
    EXPECT_EQ(bench.reporter.boxes[0], "Update (Phase 1) has failed due to errors!. Suggestion: run it again.");
    EXPECT_TRUE(bench.logged("[09:05:03]:  Library update (Phase 1) failed.\n"));
    // The prototypes belong to phase 2, so finding them in the flash proves that the update went
    // on after phase 1.
    const std::vector<std::uint8_t> prototypes = LibrarySamples::prototypes();
    EXPECT_EQ(stored(bench.simulator->memorySnapshot().efm(), 0x200000, prototypes.size()), prototypes);
}

// The request numbers of the three phases' erases, from a whole update.
std::vector<std::size_t> eraseRequestNumbers(const fs::path& binFolder)
{
    // The numbers are learned from a run without faults rather than written down, so they follow
    // when a phase sends more or fewer requests.
    test::PedalBench bench({}, Mode::bootloader);
    bench.connect(expectBootloader);
    // An ASSERT cannot be used in a function that returns a value. The caller checks for three
    // erases before it uses the numbers.
    EXPECT_TRUE(LibraryUpdateFlow(*bench.pedal, bench.log).run(binFolder).succeeded());
    std::vector<std::size_t> numbers;
    const auto requests = bench.requests();
    // Byte 1 of a request is its command. Fault words count requests from 1 and the vector from 0,
    // hence the added 1: an erase at index 9 is request 10.
    for (std::size_t index = 0; index < requests.size(); ++index)
        if (requests[index][1] == protocol::CMD_ERASE_EFM_MCU)
            numbers.push_back(index + 1);
    return numbers;
}

// A later phase whose erase the pedal answers with ERROR writes nothing over
// the area it could not erase, says so in a box, and fails the update.
struct FailedErase {
    const char* name;
    // Counts from 1, so phase 3 finds its erase in erases[2].
    int phase;
    // The command that writes this phase's area; it must not turn up in any request once the erase
    // has failed.
    std::uint8_t writeCommand;
    const char* box;
};

void PrintTo(const FailedErase& failed, std::ostream* os)
{
    *os << failed.name;
}

class FailedErases : public Libraries, public ::testing::WithParamInterface<FailedErase> { };

TEST_P(FailedErases, WriteNothingAndFailTheUpdate)
{
    const std::vector<std::size_t> erases = eraseRequestNumbers(binFolder);
    ASSERT_EQ(erases.size(), 3u);
    const std::size_t failedErase = erases[static_cast<std::size_t>(GetParam().phase - 1)];
    // This bench needs the same mode and connection as the one in eraseRequestNumbers, or the
    // number would point at a different request.
    test::PedalBench bench({ "status:1@" + std::to_string(failedErase) }, Mode::bootloader);
    bench.connect(expectBootloader);

    const Outcome outcome = LibraryUpdateFlow(*bench.pedal, bench.log).run(binFolder);

    EXPECT_EQ(outcome.statusNow(), Status::dataError);
    EXPECT_EQ(outcome.context(), "library update: phase " + std::to_string(GetParam().phase) + ": erase");
    // Compares the whole list, so an extra box from another phase fails the test as well.
    EXPECT_EQ(bench.reporter.boxes, std::vector<std::string> { GetParam().box });
    const auto requests = bench.requests();
    const std::uint8_t writeCommand = GetParam().writeCommand;
    EXPECT_TRUE(std::none_of(
        requests.begin(), requests.end(), [writeCommand](const auto& request) { return request[1] == writeCommand; }));
}

INSTANTIATE_TEST_SUITE_P(Libraries, FailedErases,
    ::testing::Values(FailedErase { "prototypes", 2, protocol::CMD_WRITE_PROTOTYPE_DATA,
                          "Update (phase 3) has failed!. Suggestion: reboot the pedal and try again." },
        FailedErase { "factory_data", 3, protocol::CMD_WRITE_RESET_DATA,
            "Update (phase 3) has failed!. \n\nSuggestion: reboot the pedal and try again." }),
    [](const ::testing::TestParamInfo<FailedErase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(Libraries, FactoryResetWritesTheFactoryPresetsAndTellsThePedal)
{
    test::PedalBench bench({}, Mode::bootloader);
    bench.connect(expectBootloader);
    ASSERT_TRUE(FactoryResetFlow(*bench.pedal, bench.log).run(binFolder).succeeded());
    EXPECT_EQ(bench.reporter.status, "Reset completed.");
    // Looks at the last message, so one sent after it would fail the test.
    EXPECT_EQ(bench.simulator->messages().back().code, protocol::MSG_PRESETS_RESTORED);

    const PedalMemory memory = bench.simulator->memorySnapshot();
    const std::vector<std::uint8_t> file = LibrarySamples::factoryPresets();
    // The file keeps parameter blocks and titles at separate offsets, so each preset needs two
    // comparisons. Their length is that of the memory's side.
    for (int preset = 0; preset < PresetImageLayout::presetCount; ++preset) {
        const auto place = static_cast<std::size_t>(preset);
        EXPECT_TRUE(std::equal(memory.presetBlock(place).begin(), memory.presetBlock(place).end(),
            file.begin() + static_cast<long>(PresetImageLayout::slotOffset(preset))));
        EXPECT_TRUE(std::equal(memory.title(place).begin(), memory.title(place).end(),
            file.begin() + static_cast<long>(PresetImageLayout::titleSlotOffset(preset))));
    }
}

TEST_F(Libraries, FactoryResetFailuresAreTold)
{
    struct Case {
        std::vector<std::string> faults;
        bool removeFile;
        Status outcome;
        const char* status;
    };
    // A status error from the pedal and a timeout give different outcomes, yet show the same
    // "Write error." text.
    const Case cases[] = {
        { {}, true, Status::badFile, "File error." },
        { { "status:3" }, false, Status::dataError, "Write error." },
        { { "timeout@2" }, false, Status::transportFailure, "Write error." },
    };
    for (const Case& c : cases) {
        if (c.removeFile)
            fs::remove(binFolder / "vlmr_factoryset.bin");
        // No mode is given, so the pedal starts in application mode here, unlike in the tests
        // above.
        test::PedalBench bench(c.faults);
        bench.connect(expectApplication);
        EXPECT_EQ(FactoryResetFlow(*bench.pedal, bench.log).run(binFolder).statusNow(), c.outcome);
        EXPECT_EQ(bench.reporter.status, c.status);
        EXPECT_EQ(bench.reporter.boxes.size(), 1u);
        // Puts the removed file back. Without this the cases after the first would end in badFile
        // instead of reaching their own fault.
        ASSERT_TRUE(LibrarySamples::write(binFolder));
    }
}

} // namespace
} // namespace calyra
