/*
 * Checks that SwapRecoveryFile::read gives back what encode produced and refuses bytes that were
 * altered afterwards. Both tests start from the same pair of presets, encode it, write the bytes
 * into a scratch folder and read them by path. The damaged cases change the bytes between encoding
 * and writing, then compare both the status and the full message.
 */
#include "presets/SwapRecoveryFile.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace calyra {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The first preset's index byte directly follows the marker.
constexpr std::size_t firstPresetByte = SwapRecoveryFile::marker.size();
// Skips the first index byte and the first image. The layout is marker, index, image, index,
// image, so a change to it in encode has to be followed here or the damage hits the wrong byte.
constexpr std::size_t secondPresetByte = firstPresetByte + 1 + PresetImageLayout::onePresetSize;

// Presets 3 and 7 as the user numbers them, each image a pattern of its own.
SwapRecovery presets3And7()
{
    SwapRecovery recovery;
    recovery.slots[0].preset = 2;
    recovery.slots[1].preset = 6;
    // One image counts up from 0 and the other down from 255, so they differ at every position (i
    // equals 255 - i for no whole number). Exchanged slots or an image shifted by a byte would
    // therefore fail the comparison.
    for (std::size_t i = 0; i < PresetImageLayout::onePresetSize; ++i) {
        recovery.slots[0].image[i] = static_cast<std::uint8_t>(i);
        recovery.slots[1].image[i] = static_cast<std::uint8_t>(255 - i);
    }
    return recovery;
}

TEST(SwapRecoveryFile, AWholeFileGivesBackBothPresetsAsKept)
{
    test::ScratchFolder folder;
    const SwapRecovery kept = presets3And7();
    SwapRecovery read;

    // Stops the test on a refused file, as comparing slots that were not filled would only add
    // misleading failures.
    ASSERT_TRUE(SwapRecoveryFile::read(folder.write("a.swap", SwapRecoveryFile::encode(kept)), read).succeeded());

    for (std::size_t slot = 0; slot < 2; ++slot) {
        EXPECT_EQ(read.slots[slot].preset, kept.slots[slot].preset);
        EXPECT_EQ(read.slots[slot].image, kept.slots[slot].image);
    }
}

// restore-swap writes two presets into the pedal from this file: anything
// but a whole recovery file of this program is refused, with the reason.
struct DamagedFile {
    const char* name;
    // A plain function pointer, which the lambdas in the table convert to because they capture
    // nothing. It changes the encoded bytes in place.
    void (*damage)(Bytes&);
    const char* reason;
};

void PrintTo(const DamagedFile& damaged, std::ostream* os)
{
    *os << damaged.name;
}

class DamagedRecoveryFiles : public ::testing::TestWithParam<DamagedFile> { };

TEST_P(DamagedRecoveryFiles, AreRefusedWithTheReason)
{
    test::ScratchFolder folder;
    Bytes bytes = SwapRecoveryFile::encode(presets3And7());
    GetParam().damage(bytes);
    const std::filesystem::path file = folder.write("damaged.swap", bytes);
    SwapRecovery read;

    const Outcome outcome = SwapRecoveryFile::read(file, read);

    EXPECT_EQ(outcome.statusNow(), Status::badFile);
    // The message begins with the path of the file, which differs from run to run, so the table
    // holds just the part after the colon.
    EXPECT_EQ(outcome.context(), file.string() + ": " + GetParam().reason);
}

// The byte holds an index from 0 and the message a number from 1, hence 64 is reported as preset
// 65. Either index byte is checked, and two equal ones are refused although both are in range.
// Changing the last marker byte gives the same reason as changing the first: a file of another
// format counts as not being a recovery file.
INSTANTIATE_TEST_SUITE_P(SwapRecoveryFile, DamagedRecoveryFiles,
    ::testing::Values(DamagedFile { "one_byte_longer", [](Bytes& bytes) { bytes.push_back(0); },
                          "275 bytes where a swap recovery file has 274" },
        DamagedFile { "one_byte_shorter", [](Bytes& bytes) { bytes.pop_back(); },
            "273 bytes where a swap recovery file has 274" },
        DamagedFile { "first_preset_byte_64", [](Bytes& bytes) { bytes[firstPresetByte] = 64; },
            "preset 65 is not on the pedal" },
        DamagedFile { "second_preset_byte_64", [](Bytes& bytes) { bytes[secondPresetByte] = 64; },
            "preset 65 is not on the pedal" },
        DamagedFile { "both_slots_the_same", [](Bytes& bytes) { bytes[secondPresetByte] = bytes[firstPresetByte]; },
            "both presets have the same slot" },
        DamagedFile {
            "wrong_marker", [](Bytes& bytes) { bytes[0] = 'X'; }, "not a swap recovery file of this program" },
        DamagedFile { "another_format", [](Bytes& bytes) { bytes[firstPresetByte - 1] = 2; },
            "not a swap recovery file of this program" }),
    [](const ::testing::TestParamInfo<DamagedFile>& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace calyra
