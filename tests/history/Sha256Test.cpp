/*
 * Checks the SHA-256 digest against known values, both for bytes in memory and for a file. Each
 * message is hashed twice, once in a single add and once in small pieces, and both must end in the
 * same hex text.
 */
#include "history/Sha256.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace calyra {
namespace {

struct DigestCase {
    const char* name;
    std::string message;
    const char* hex;
};

void PrintTo(const DigestCase& digest, std::ostream* out)
{
    *out << digest.name;
}

class KnownDigests : public ::testing::TestWithParam<DigestCase> { };

// The published examples, plus messages that end on each side of the
// 56-byte padding limit and across several blocks.
INSTANTIATE_TEST_SUITE_P(Sha256, KnownDigests,
    ::testing::Values(DigestCase { "Empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855" },
        DigestCase { "Abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad" },
        DigestCase { "TwoBlocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1" },
        DigestCase { "FiftyFiveBytes", std::string(55, 'a'),
            "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318" },
        DigestCase { "ThousandBytes", std::string(1000, 'a'),
            "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3" }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A message needs one byte of padding and eight for its length: 55 bytes fill a 64-byte block
// exactly, while the 56 of TwoBlocks spill into a second.
TEST_P(KnownDigests, InPiecesAndWhole)
{
    const DigestCase& sample = GetParam();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(sample.message.data());
    Sha256 whole;
    whole.add(bytes, sample.message.size());
    EXPECT_EQ(Sha256::hex(whole.finish()), sample.hex);

    Sha256 pieces;
    // Seven does not divide 64, so a piece crosses the block edge: the tenth covers bytes 63 to
    // 69. The last piece may be shorter, 6 bytes for the message of 1000, and the empty message
    // reaches finish with no add at all.
    for (std::size_t i = 0; i < sample.message.size(); i += 7)
        pieces.add(bytes + i, std::min<std::size_t>(7, sample.message.size() - i));
    EXPECT_EQ(Sha256::hex(pieces.finish()), sample.hex);
}

TEST(Sha256File, DigestsTheWholeFileAndSaysWhenThereIsNone)
{
    test::TemporaryFolder folder;
    // The stream is a temporary, so it is closed and its bytes written out before the digest reads
    // the file.
    std::ofstream(folder.path / "package.bin", std::ios::binary) << "abc";
    EXPECT_EQ(Sha256::ofFile(folder.path / "package.bin"),
        "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_FALSE(Sha256::ofFile(folder.path / "missing.bin").has_value());
}

} // namespace
} // namespace calyra
