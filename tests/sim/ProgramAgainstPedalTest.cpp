/*
 * Runs the program's own device code against the simulated pedal in place of hardware. A test
 * connects with chosen options, drives the presets, flash or info commands, and compares the
 * outcome with the factory content, the data it sent or a snapshot of the pedal's memory. The
 * connection belongs to one run of the pedal, so the device has to be opened again after a
 * restart.
 */
#include "device/Pedal.h"
#include "sim/FactoryContent.h"
#include "tests/sim/RawReports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace calyra {
namespace {

using namespace test;

class DiscardedDiagnostics final : public DiagnosticSink {
public:
    void write(const char*) override { }
};

// 31 times 256 is a multiple of 256, so without the last term each 256-byte block would look the
// same and a misplaced page would go unnoticed. With seed 1, byte 0 is 1 and byte 256 is 2. The
// pattern repeats after 65536 bytes, and the seed keeps the images of one test apart.
std::vector<std::uint8_t> patternImage(std::size_t size, std::uint8_t seed)
{
    std::vector<std::uint8_t> image(size);
    for (std::size_t i = 0; i < size; ++i)
        image[i] = static_cast<std::uint8_t>(i * 31 + seed + (i >> 8));
    return image;
}

// The program's own device link and command families, driving the simulated pedal.
class ProgramAgainstPedal : public ::testing::Test {
protected:
    void connect(SimulatedPedal::Options options)
    {
        // The pedal object works through a reference to the simulated one, so that must exist
        // first. The members are declared in the same order and destroyed in reverse, which keeps
        // the reference valid to the end.
        simulated = std::make_unique<SimulatedPedal>(std::move(options));
        pedal = std::make_unique<Pedal>(*simulated, diagnostics);
        ASSERT_EQ(pedal->link.openDevice(), PedalOpening::opened);
    }

    DiscardedDiagnostics diagnostics;
    std::unique_ptr<SimulatedPedal> simulated;
    std::unique_ptr<Pedal> pedal;
};

TEST_F(ProgramAgainstPedal, ReadsTheFactoryPresets)
{
    connect(quickRestarts());
    ReadAllImage image {};
    ASSERT_EQ(pedal->presets.readAllPresets(image), Status::ok);
    for (int preset = 0; preset < PresetImageLayout::presetCount; ++preset) {
        // The read image keeps parameter blocks and titles at separate offsets, so both are looked
        // up for each preset.
        const PresetRecord record = FactoryContent::preset(static_cast<std::size_t>(preset));
        const auto title = FactoryContent::title(static_cast<std::size_t>(preset));
        EXPECT_TRUE(std::equal(
            record.data(), record.data() + PresetRecord::size, &image[PresetImageLayout::readAllBlockOffset(preset)]));
        EXPECT_TRUE(std::equal(title.begin(), title.end(), &image[PresetImageLayout::readAllTitleOffset(preset)]));
    }
}

TEST_F(ProgramAgainstPedal, WrittenPresetsReadBack)
{
    connect(quickRestarts());
    SlotImage slots {};
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i] = static_cast<std::uint8_t>(i % 251);
    ASSERT_EQ(pedal->presets.writeAllPresets(slots), Status::ok);

    ReadAllImage image {};
    ASSERT_EQ(pedal->presets.readAllPresets(image), Status::ok);
    // Slots and read image have different layouts, so the two cannot be compared as a whole. Only
    // parameter blocks and titles are checked; bytes between them are left out.
    for (int preset = 0; preset < PresetImageLayout::presetCount; ++preset) {
        EXPECT_TRUE(std::equal(&slots[PresetImageLayout::slotOffset(preset)],
            &slots[PresetImageLayout::slotOffset(preset)] + PresetRecord::size,
            &image[PresetImageLayout::readAllBlockOffset(preset)]));
        EXPECT_TRUE(std::equal(&slots[PresetImageLayout::titleSlotOffset(preset)],
            &slots[PresetImageLayout::titleSlotOffset(preset)] + PresetImageLayout::titleSize,
            &image[PresetImageLayout::readAllTitleOffset(preset)]));
    }
}

TEST_F(ProgramAgainstPedal, AFirmwareUpdateProgramsVerifiesAndRecordsTheVersion)
{
    connect(inBootloader());
    FlashProgrammer& flash = pedal->flash;

    const std::vector<std::uint8_t> mcuImage = patternImage(100000, 1);
    ASSERT_EQ(flash.eraseMcuApplication(13), Status::ok);
    // 196 is the length in 512-byte pages, rounded up: 195 pages hold 99840 bytes, too few for
    // 100000.
    ASSERT_EQ(flash.writeMcuApplication(mcuImage.data(), mcuImage.size(), 196), Status::ok);
    ASSERT_EQ(flash.verifyMcuApplication(mcuImage.data(), mcuImage.size(), 196), Status::ok);

    const std::vector<std::uint8_t> dspImage = patternImage(12004, 2);
    ASSERT_EQ(flash.eraseDspFlash(PedalMemory::dspBootloaderAddress, 3), Status::ok);
    // The DSP image is counted in 256-byte pages: 46 hold 11776 bytes, so 12004 bytes need 47.
    ASSERT_EQ(
        flash.writeDspFlash(dspImage.data(), dspImage.size(), 47, protocol::CMD_WRITE_DSP_BOOTLOADER), Status::ok);

    const std::vector<std::uint8_t> factoryImage = patternImage(9315, 3);
    // Three 4 KB units give 12288 bytes, enough for the 9315 of the image. These take 37 pages of
    // 256 bytes and reach into a third group of 3840.
    ASSERT_EQ(flash.eraseExternalFlash(PedalMemory::efmFactoryAddress, 3, 0), Status::ok);
    ASSERT_EQ(flash.writeExternalFlash(factoryImage.data(), factoryImage.size(), 37, protocol::CMD_WRITE_RESET_DATA),
        Status::ok);

    // The MCU image was verified by command above. The other two are compared straight from the
    // pedal's memory, which also proves that they lie at the right addresses.
    const PedalMemory memory = simulated->memorySnapshot();
    std::vector<std::uint8_t> stored(dspImage.size());
    memory.dsp().read(PedalMemory::dspBootloaderAddress, stored.data(), stored.size());
    EXPECT_EQ(stored, dspImage);
    stored.resize(factoryImage.size());
    memory.efm().read(PedalMemory::efmFactoryAddress, stored.data(), stored.size());
    EXPECT_EQ(stored, factoryImage);

    // The version is set while the bootloader still runs; the message after it restarts the pedal
    // in its application.
    ASSERT_EQ(pedal->info.setFirmwareVersion(0x31, 2), Status::ok);
    ASSERT_EQ(pedal->link.sendBootloaderMessage(), Status::ok);
    ASSERT_EQ(pedal->link.openDevice(), PedalOpening::opened);
    DeviceInfo::Reply reply {};
    ASSERT_EQ(pedal->info.getPedalInfo(reply).result, Status::ok);
    const DeviceInfo info = DeviceInfo::fromReply(reply);
    EXPECT_FALSE(info.runsBootloader());
    // 0x31 is read as two hex digits, 3 and 1, and the revision 2 follows.
    EXPECT_EQ(info.versionText(), "3.1.2");
}

} // namespace
} // namespace calyra
