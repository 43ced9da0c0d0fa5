/*
 * Drives complete firmware updates against a simulated pedal, from opening the package file to
 * comparing the pedal's flash with the package's images. A test connects the bench, opens the
 * package through PackageOpenFlow and passes the resulting header info to FirmwareUpdateFlow. That
 * info is shared state: the update marks in it when Block A is done, and a later attempt with the
 * same info skips that block. Fault strings make chosen requests fail, so the tests can check both
 * the report of the failure and the recovery on the next attempt. The request numbers in those
 * strings depend on the sizes of the sample images, so changing the images moves them.
 */
#include "flows/FirmwareUpdateFlow.h"
#include "flows/PackageOpenFlow.h"
#include "tests/endtoend/PedalBench.h"
#include "tests/support/PackageBytes.h"

#include <gtest/gtest.h>

namespace calyra {
namespace {

using Mode = PedalFirmware::Mode;

// Lowest byte first; each conversion to uint8_t keeps only the low 8 bits. 3000 is 0x0BB8 and
// becomes B8 0B 00 00.
std::vector<std::uint8_t> littleEndian32(std::uint32_t value)
{
    return { std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16), std::uint8_t(value >> 24) };
}

// Copies a range of the simulated flash into a vector, so it can be compared with an expected
// image in a single EXPECT_EQ.
std::vector<std::uint8_t> stored(const FlashMemory& flash, std::size_t address, std::size_t sizeBytes)
{
    std::vector<std::uint8_t> bytes(sizeBytes);
    flash.read(address, bytes.data(), sizeBytes);
    return bytes;
}

// A package with images big enough to fill whole page groups and remainders.
test::PackageBytes samplePackage()
{
    // 20000 bytes are 39 blocks of 512 and 32 bytes more, so the last block is only partly filled.
    // The request numbers used in the failure cases further down hold for exactly these four
    // sizes.
    test::PackageBytes package;
    package.mcuImage = test::PackageBytes::pattern(20000, 5);
    package.dspBootloader = test::PackageBytes::pattern(3000, 6);
    package.dspFirmware1 = test::PackageBytes::pattern(5000, 7);
    package.dspFirmware2 = test::PackageBytes::pattern(1000, 8);
    return package;
}

// Compares the pedal's memory with what a finished update of this package must leave there. The
// checks are EXPECTs, so one wrong area doesn't hide the others.
void expectPedalHolds(const SimulatedPedal& simulator, const test::PackageBytes& package)
{
    const PedalMemory memory = simulator.memorySnapshot();
    EXPECT_EQ(stored(memory.mcu(), 0, package.mcuImage.size()), package.mcuImage);

    // The DSP bootloader is stored behind its own size: for the sample package 4 bytes of size and
    // 3000 of image, 3004 bytes from 0x205000.
    std::vector<std::uint8_t> bootloader = littleEndian32(std::uint32_t(package.dspBootloader.size()));
    bootloader.insert(bootloader.end(), package.dspBootloader.begin(), package.dspBootloader.end());
    EXPECT_EQ(stored(memory.dsp(), 0x205000, bootloader.size()), bootloader);

    // Both sizes come first, then both images. With the sample package that is 88 13 00 00 (5000),
    // E8 03 00 00 (1000) and 6000 bytes of images, 6008 in all.
    std::vector<std::uint8_t> firmware = littleEndian32(std::uint32_t(package.dspFirmware1.size()));
    const auto secondSize = littleEndian32(std::uint32_t(package.dspFirmware2.size()));
    firmware.insert(firmware.end(), secondSize.begin(), secondSize.end());
    firmware.insert(firmware.end(), package.dspFirmware1.begin(), package.dspFirmware1.end());
    firmware.insert(firmware.end(), package.dspFirmware2.begin(), package.dspFirmware2.end());
    EXPECT_EQ(stored(memory.dsp(), 0x209000, firmware.size()), firmware);

    // The version is part of the result too, since the update records it as its last step.
    EXPECT_EQ(memory.firmwareVersion, package.versionByte1);
    EXPECT_EQ(memory.firmwareRevision, package.versionByte2);
}

class FirmwareUpdate : public ::testing::Test {
protected:
    // Opens the package the way a user's browsing does. Callers keep the returned header, because
    // updateFirmware needs its info and changes it.
    Expected<PackageHeader> open(test::PedalBench& bench, const test::PackageFile& file)
    {
        return PackageOpenFlow(*bench.pedal, bench.log).open(file.path(), browsedPackage);
    }
};

TEST_F(FirmwareUpdate, FromTheApplicationThroughTheBootloaderAndBack)
{
    const test::PackageBytes package = samplePackage();
    const test::PackageFile file(package.bytes());
    test::PedalBench bench;
    ASSERT_EQ(bench.connect(expectBootloader).kind, ConnectionOutcome::Kind::application);

    // One flow object serves both sides of the restart: it asks for the bootloader while the
    // application runs, and programs the pedal once the bench has reconnected.
    FirmwareUpdateFlow flow(*bench.pedal, bench.log);
    ASSERT_TRUE(flow.requestBootloader().succeeded());
    // The pedal has to be reconnected in bootloader mode before the update can start.
    ASSERT_EQ(bench.reconnectAfterRestart(expectBootloader).kind, ConnectionOutcome::Kind::bootloader);

    Expected<PackageHeader> opened = open(bench, file);
    ASSERT_TRUE(opened.succeeded());
    EXPECT_TRUE(bench.logged("[09:05:03]:  Firmware package file ready.\n"));
    ASSERT_TRUE(flow.updateFirmware(file.path(), opened->info).succeeded());
    EXPECT_EQ(bench.reporter.status, "Firmware update complete. Rebooting...");
    expectPedalHolds(*bench.simulator, package);

    // After the update the pedal restarts by itself into the application, and the version is read
    // from the new connection.
    const ConnectionOutcome after = bench.reconnectAfterRestart(expectApplication);
    ASSERT_EQ(after.kind, ConnectionOutcome::Kind::application);
    EXPECT_EQ(after.info.versionText(), "1.0.3");
}

// Block A one byte larger than the microcontroller's area would need a
// 257th page group, numbered 0: the package is refused at opening, so
// nothing is ever erased.
TEST_F(FirmwareUpdate, APackageLargerThanTheFlashIsRefusedAtOpeningWithItsReason)
{
    // The area holds 3839 * 512 = 1965568 bytes, so this image of 1965569 is the smallest one that
    // doesn't fit.
    test::PackageBytes package = samplePackage();
    package.mcuImage = test::PackageBytes::pattern(3839 * 512 + 1, 5);
    const test::PackageFile file(package.bytes());
    test::PedalBench bench({}, Mode::bootloader);
    ASSERT_EQ(bench.connect(expectBootloader).kind, ConnectionOutcome::Kind::bootloader);
    // Clears the connection's request; the empty list at the end then shows that opening a refused
    // package sends nothing to the pedal.
    bench.simulator->clearTraffic();

    EXPECT_EQ(open(bench, file).outcome().fileFault(), FileFault::overLimit);
    ASSERT_EQ(bench.reporter.boxes.size(), 1u);
    EXPECT_EQ(bench.reporter.boxes[0],
        "Velmora Firmware Updater: ERROR:  This firmware package is refused. Block A is 1965569 bytes; "
        "the microcontroller's flash "
        "area holds 1965568.");
    EXPECT_TRUE(bench.logged("[09:05:03]:  > Firmware package refused: Block A is 1965569 bytes; the "
                             "microcontroller's flash area holds 1965568.\n"));
    EXPECT_EQ(bench.reporter.status, "File error.");
    EXPECT_TRUE(bench.simulator->receivedRequests().empty());
}

TEST_F(FirmwareUpdate, CancelLetsThePedalGoBackToItsApplication)
{
    test::PedalBench bench({}, Mode::bootloader);
    ASSERT_EQ(bench.connect(expectBootloader).kind, ConnectionOutcome::Kind::bootloader);
    // No package has been opened at this point: canceling needs only the connected pedal.
    FirmwareUpdateFlow(*bench.pedal, bench.log).cancelUpdate();
    EXPECT_EQ(bench.reporter.status, "Firmware update canceled.");
    EXPECT_EQ(bench.reconnectAfterRestart(expectApplication).kind, ConnectionOutcome::Kind::application);
}

TEST_F(FirmwareUpdate, AFailedEraseIsReportedAndASecondAttemptCompletes)
{
    const test::PackageBytes package = samplePackage();
    const test::PackageFile file(package.bytes());
    // The fault names no request number and isn't cleared between the attempts. The first attempt
    // uses it up, which is why the second can succeed.
    test::PedalBench bench({ "status:3" }, Mode::bootloader);
    bench.connect(expectBootloader);
    Expected<PackageHeader> opened = open(bench, file);
    FirmwareUpdateFlow flow(*bench.pedal, bench.log);

    const Outcome failed = flow.updateFirmware(file.path(), opened->info);
    EXPECT_EQ(failed.statusNow(), Status::dataError);
    EXPECT_EQ(failed.context(), "block A: erase");
    // The mark must stay false after a failed erase. If it were set, the second attempt would skip
    // Block A and leave the microcontroller's image unwritten.
    EXPECT_FALSE(opened->info.blockADone);
    ASSERT_EQ(bench.reporter.boxes.size(), 1u);
    EXPECT_EQ(bench.reporter.boxes[0].rfind("An unresolvable problem has occured during the update.", 0), 0u);
    EXPECT_TRUE(bench.logged("[09:05:03]:  > Update failed. Please try again.\n"));
    EXPECT_EQ(bench.reporter.status, "Update error.");
    EXPECT_EQ(bench.simulator->messages().back().code, 0x0A);

    ASSERT_TRUE(flow.updateFirmware(file.path(), opened->info).succeeded());
    expectPedalHolds(*bench.simulator, package);
}

// A package changed on disk between opening and programming is the file's
// fault: nothing is erased, and the outcome says so rather than blame the pedal.
TEST_F(FirmwareUpdate, APackageChangedAfterOpeningIsABadFileAndNothingIsErased)
{
    const test::PackageBytes package = samplePackage();
    const test::PackageFile file(package.bytes());
    test::PedalBench bench({}, Mode::bootloader);
    bench.connect(expectBootloader);
    Expected<PackageHeader> opened = open(bench, file);
    ASSERT_TRUE(opened.succeeded());
    const std::vector<std::uint8_t> whole = package.bytes();
    // Cuts the file to its first 300 bytes while opened->info still describes the whole package,
    // so the update finds out only when it reads Block A.
    file.rewrite({ whole.begin(), whole.begin() + 300 });
    bench.simulator->clearTraffic();

    const Outcome failed = FirmwareUpdateFlow(*bench.pedal, bench.log).updateFirmware(file.path(), opened->info);
    EXPECT_EQ(failed.statusNow(), Status::badFile);
    EXPECT_EQ(failed.context().rfind("block A: reading the package", 0), 0u) << failed.context();
    EXPECT_EQ(bench.reporter.status, "Update error.");
    // Byte 1 of a request is its command, and 0x02 is the erase of the microcontroller's area. The
    // read must therefore fail before that erase is sent.
    for (const auto& request : bench.requests())
        EXPECT_NE(request[1], 0x02) << "no erase";
}

TEST_F(FirmwareUpdate, AnEmptyPackageOnlyRecordsTheVersionWhichRecoversOnTheFifthAttempt)
{
    // With all four images empty there is nothing to erase, write or verify, which leaves the
    // version record as the only work.
    test::PackageBytes package;
    package.mcuImage.clear();
    package.dspBootloader.clear();
    package.dspFirmware1.clear();
    package.dspFirmware2.clear();
    const test::PackageFile file(package.bytes());
    // Four bad answers make the first four attempts to record the version fail, and the fifth gets
    // through.
    test::PedalBench bench({ "status:4" }, Mode::bootloader);
    bench.connect(expectBootloader);
    Expected<PackageHeader> opened = open(bench, file);
    bench.simulator->clearTraffic();

    ASSERT_TRUE(FirmwareUpdateFlow(*bench.pedal, bench.log).updateFirmware(file.path(), opened->info).succeeded());
    const auto requests = bench.requests();
    // Five attempts with command 0x01 and then a single 0x09 make six requests.
    ASSERT_EQ(requests.size(), 6u);
    for (std::size_t attempt = 0; attempt < 5; ++attempt)
        EXPECT_EQ(requests[attempt][1], 0x01);
    EXPECT_EQ(requests[5][1], 0x09);
    EXPECT_EQ(bench.simulator->memorySnapshot().firmwareRevision, package.versionByte2);
}

// With the sample package, after the first request (the connection's query):
// request 2 erases the MCU area, 3 to 344 write it, 345 to 664 read it back,
// 665 to 821 erase and write the DSP images, 822 records the version.
TEST_F(FirmwareUpdate, FailuresAreReportedAndTheNextAttemptCompletes)
{
    // box is only the beginning of the expected message, while step must match the outcome's
    // context exactly. blockADoneAfterFailure also decides which command the second attempt must
    // start with.
    struct Case {
        const char* name;
        const char* fault;
        const char* box;
        bool blockADoneAfterFailure;
        Status status;
        const char* step;
    };
    // Request 100 falls in the writing of Block A, 400 in its read-back, and 700 and 718 in the
    // DSP part. A single damaged answer is enough to fail the verification, whereas the version
    // record is tried five times, so it takes five errors from request 822 on to make it fail.
    const Case cases[] = {
        { "cable cut in Block A", "timeout@100", "An unresolvable problem", false, Status::transportFailure,
            "block A: write" },
        { "verification mismatch", "crc:1@400", "Firmware update did not pass verification.", false, Status::dataError,
            "block A: verify" },
        { "cable cut in Block B", "timeout@700", "Firmware update did not pass verification.", true,
            Status::transportFailure, "block B: DSP bootloader: write" },
        { "DSP erase error", "status:3@718", "An unresolvable problem", true, Status::dataError,
            "block B: DSP firmware: erase" },
        { "version never accepted", "status:5@822", "An unresolvable problem", true, Status::dataError,
            "recording the version" },
    };
    const test::PackageBytes package = samplePackage();
    const test::PackageFile file(package.bytes());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::PedalBench bench({ c.fault }, Mode::bootloader);
        ASSERT_EQ(bench.connect(expectBootloader).kind, ConnectionOutcome::Kind::bootloader);
        Expected<PackageHeader> opened = open(bench, file);
        FirmwareUpdateFlow flow(*bench.pedal, bench.log);

        const Outcome failed = flow.updateFirmware(file.path(), opened->info);
        EXPECT_EQ(failed.statusNow(), c.status);
        EXPECT_EQ(failed.context(), c.step);
        // Every case has its own bench, so exactly one box may have appeared, and the ASSERT keeps
        // boxes[0] from being read when there is none.
        ASSERT_EQ(bench.reporter.boxes.size(), 1u);
        EXPECT_EQ(bench.reporter.boxes[0].rfind(c.box, 0), 0u) << bench.reporter.boxes[0];
        // The box adds the description of the status in brackets after the step; the log line
        // checked next names the step alone.
        const std::string step = std::string("The step that failed: ") + c.step + " (" + describe(c.status) + ").";
        EXPECT_NE(bench.reporter.boxes[0].find(step), std::string::npos) << bench.reporter.boxes[0];
        EXPECT_TRUE(bench.logged(std::string("[09:05:03]:  > The step that failed: ") + c.step + ".\n"));
        EXPECT_EQ(bench.reporter.status, "Update error.");
        EXPECT_EQ(opened->info.blockADone, c.blockADoneAfterFailure);

        // The cable is back: connect again and update again.
        bench.simulator->setFaults({});
        ASSERT_EQ(bench.connect(expectBootloader).kind, ConnectionOutcome::Kind::bootloader);
        // Leaves out the new connection's request, so that front() below is the first request of
        // the second update.
        bench.simulator->clearTraffic();
        ASSERT_TRUE(flow.updateFirmware(file.path(), opened->info).succeeded());
        const std::uint8_t firstCommand = bench.requests().front()[1];
        // With Block A done, the update goes straight to the DSP part, which begins with 0x05;
        // otherwise it starts over with the erase, 0x02.
        EXPECT_EQ(firstCommand, c.blockADoneAfterFailure ? 0x05 : 0x02) << "Block A is skipped once written";
        // All areas are checked, so where Block A was skipped, its image from the first attempt
        // must still be intact.
        expectPedalHolds(*bench.simulator, package);
    }
}

TEST_F(FirmwareUpdate, BootloaderRequestWithoutAPedalIsAUsbError)
{
    // The bench is never connected, so the request can't reach a pedal and must come back as a
    // transport failure with a single box.
    test::PedalBench bench;
    const Outcome requested = FirmwareUpdateFlow(*bench.pedal, bench.log).requestBootloader();
    EXPECT_EQ(requested.statusNow(), Status::transportFailure);
    EXPECT_EQ(bench.reporter.status, "USB comm error.");
    EXPECT_EQ(bench.reporter.boxes.size(), 1u);
}

} // namespace
} // namespace calyra
