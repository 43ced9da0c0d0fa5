#include "update/DisplayBitmaps.h"
#include "update/FactoryImage.h"
#include "flows/FactoryResetFlow.h"
#include "update/LibrarySamples.h"
#include "flows/LibraryUpdateFlow.h"
#include "tests/endtoend/PedalBench.h"
#include "device/PresetImageLayout.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace calyra {
namespace {

namespace fs = std::filesystem;
using Mode = PedalFirmware::Mode;

std::vector<std::uint8_t> stored(const FlashMemory& flash, std::size_t address, std::size_t sizeBytes)
{
    std::vector<std::uint8_t> bytes(sizeBytes);
    flash.read(address, bytes.data(), sizeBytes);
    return bytes;
}

class Libraries : public ::testing::Test {
protected:
    void SetUp() override
    {
        binFolder = fs::path(::testing::TempDir()) / ("calyra-bin-" + std::to_string(::getpid())) / "bin";
        fs::remove_all(binFolder);
        ASSERT_TRUE(LibrarySamples::write(binFolder));
    }
    void TearDown() override { fs::remove_all(binFolder.parent_path()); }

    fs::path binFolder;
};

TEST_F(Libraries, LibraryUpdateFillsTheThreeAreasOfTheExternalFlash)
{
    test::PedalBench bench({}, Mode::bootloader);
    bench.connect(expectBootloader);
    ASSERT_TRUE(LibraryUpdateFlow(*bench.pedal, bench.log).run(binFolder));

    const PedalMemory memory = bench.simulator->memorySnapshot();
    const std::vector<std::uint8_t> bitmaps = DisplayBitmaps::buildImage();
    EXPECT_EQ(stored(memory.efm(), 0x000000, bitmaps.size()), bitmaps);
    const std::vector<std::uint8_t> prototypes = LibrarySamples::prototypes();
    EXPECT_EQ(stored(memory.efm(), 0x200000, prototypes.size()), prototypes);
    const std::vector<std::uint8_t> factory = FactoryImage::build(LibrarySamples::factoryPresets());
    EXPECT_EQ(stored(memory.efm(), 0x202000, FactoryImage::lengthBytes),
        std::vector<std::uint8_t>(factory.begin(), factory.begin() + FactoryImage::lengthBytes));
    EXPECT_TRUE(bench.reporter.boxes.empty());
}

TEST_F(Libraries, MissingLibraryFilesAreReportedAndOnlyTheFactoryDataDecides)
{
    fs::remove(binFolder / "vlmr_protoset.bin");
    test::PedalBench bench({}, Mode::bootloader);
    bench.connect(expectBootloader);
    EXPECT_TRUE(LibraryUpdateFlow(*bench.pedal, bench.log).run(binFolder));
    ASSERT_EQ(bench.reporter.boxes.size(), 1u);
    EXPECT_EQ(bench.reporter.boxes[0].rfind("A problem is encountered while trying to access one of the library files.", 0), 0u);

    fs::remove(binFolder / "vlmr_factoryset.bin");
    EXPECT_FALSE(LibraryUpdateFlow(*bench.pedal, bench.log).run(binFolder));
}

TEST_F(Libraries, FactoryResetWritesTheFactoryPresetsAndTellsThePedal)
{
    test::PedalBench bench({}, Mode::bootloader);
    bench.connect(expectBootloader);
    ASSERT_EQ(FactoryResetFlow(*bench.pedal, bench.log).run(binFolder), FactoryResetFlow::Outcome::completed);
    EXPECT_EQ(bench.reporter.status, "Reset completed.");
    EXPECT_EQ(bench.simulator->messages().back().code, protocol::MSG_PRESETS_RESTORED);

    const PedalMemory memory = bench.simulator->memorySnapshot();
    const std::vector<std::uint8_t> file = LibrarySamples::factoryPresets();
    for (int preset = 0; preset < 64; ++preset) {
        EXPECT_TRUE(std::equal(memory.presetBlock(preset).begin(), memory.presetBlock(preset).end(),
            file.begin() + static_cast<long>(PresetImageLayout::slotOffset(preset))));
        EXPECT_TRUE(std::equal(memory.title(preset).begin(), memory.title(preset).end(),
            file.begin() + static_cast<long>(PresetImageLayout::titleSlotOffset(preset))));
    }
}

TEST_F(Libraries, FactoryResetFailuresAreTold)
{
    struct Case {
        std::vector<std::string> faults;
        bool removeFile;
        FactoryResetFlow::Outcome outcome;
        const char* status;
    };
    const Case cases[] = {
        { {}, true, FactoryResetFlow::Outcome::fileMissing, "File error." },
        { { "status:3" }, false, FactoryResetFlow::Outcome::dataError, "Write error." },
        { { "timeout@2" }, false, FactoryResetFlow::Outcome::linkFailed, "Write error." },
    };
    for (const Case& c : cases) {
        if (c.removeFile)
            fs::remove(binFolder / "vlmr_factoryset.bin");
        test::PedalBench bench(c.faults);
        bench.connect(expectApplication);
        EXPECT_EQ(FactoryResetFlow(*bench.pedal, bench.log).run(binFolder), c.outcome);
        EXPECT_EQ(bench.reporter.status, c.status);
        EXPECT_EQ(bench.reporter.boxes.size(), 1u);
        ASSERT_TRUE(LibrarySamples::write(binFolder));
    }
}

} // namespace
} // namespace calyra
