/*
 * Checks the file helpers on real files in a temporary folder: opening by mode, names outside
 * ASCII, flushing and creating a folder. Results are read back through the standard library's own
 * streams and paths, so the helpers are not used to confirm themselves.
 */
#include "platform/FileAccess.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace calyra::platform {
namespace {

// A file that cannot be opened gives an empty string, which the case of the missing file relies
// on. Binary mode keeps line endings as they are on the disk.
std::string contentsOf(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

struct OpenCase {
    const char* name;
    const char* mode;
    bool fileThereBefore;
    bool opens;
    const char* contentsAfter;
};

void PrintTo(const OpenCase& openCase, std::ostream* out)
{
    *out << openCase.name;
}

class OpenFile : public testing::TestWithParam<OpenCase> {
protected:
    test::TemporaryFolder folder;
};

TEST_P(OpenFile, OpensOrRefusesAsTheModeSays)
{
    const OpenCase& openCase = GetParam();
    const std::filesystem::path file = folder.path / "preset.bkp";
    if (openCase.fileThereBefore)
        writeFile(file, "old");

    std::FILE* stream = openFile(file, openCase.mode);

    EXPECT_EQ(stream != nullptr, openCase.opens);
    if (stream != nullptr) {
        // Only a stream opened for writing gets new bytes; with "rb" the old contents have to
        // remain. The close must come before the check, as it pushes out what is still buffered.
        if (std::string(openCase.mode).find_first_of("wa") != std::string::npos)
            std::fputs("new", stream);
        std::fclose(stream);
    }
    EXPECT_EQ(contentsOf(file), openCase.contentsAfter);
}

// The "x" makes the open fail when the file exists, so an existing file keeps "old", whereas plain
// "wb" empties it first.
INSTANTIATE_TEST_SUITE_P(Modes, OpenFile,
    testing::Values(OpenCase { "ReadsAnExistingFile", "rb", true, true, "old" },
        OpenCase { "ReadOfAMissingFileFails", "rb", false, false, "" },
        OpenCase { "WriteReplacesTheFile", "wb", true, true, "new" },
        OpenCase { "ExclusiveCreateMakesANewFile", "wbx", false, true, "new" },
        OpenCase { "ExclusiveCreateLeavesAnExistingFileAlone", "wbx", true, false, "old" },
        OpenCase { "ExclusiveTextCreateMakesANewFile", "wx", false, true, "new" },
        OpenCase { "ExclusiveTextCreateLeavesAnExistingFileAlone", "wx", true, false, "old" }),
    [](const testing::TestParamInfo<OpenCase>& caseInfo) { return std::string(caseInfo.param.name); });

// The name mixes German and Japanese characters, which no single-byte code page holds together, so
// a detour through a narrow string would spoil it. Looking the file up by the same path shows that
// it was created under that name and not a similar one.
TEST(OpenFileByName, ANameOutsideAsciiReachesThatVeryFile)
{
    test::TemporaryFolder folder;
    const std::filesystem::path file
        = folder.path / std::filesystem::u8path(u8"Sch\u00f6ne Gr\u00fc\u00dfe \u65e5\u672c.bkp");

    std::FILE* stream = openFile(file, "wb");
    ASSERT_NE(stream, nullptr);
    std::fputs("preset", stream);
    std::fclose(stream);

    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_EQ(contentsOf(file), "preset");
}

TEST(FlushToDisk, AFlushedFileHoldsEverythingWritten)
{
    test::TemporaryFolder folder;
    const std::filesystem::path file = folder.path / "flushed.bkp";
    std::FILE* stream = openFile(file, "wb");
    ASSERT_NE(stream, nullptr);
    std::fputs("all of it", stream);

    // The contents are read while the stream is still open. Closing first would write the buffer
    // out anyway and hide a flush that did nothing.
    EXPECT_TRUE(flushToDisk(stream));
    EXPECT_EQ(contentsOf(file), "all of it");
    std::fclose(stream);
}

TEST(CreateFolder, CreatesOnceAndRefusesAFolderThatIsThere)
{
    test::TemporaryFolder folder;
    const std::filesystem::path created = folder.path / std::filesystem::u8path(u8"Orbelw\u00f6rks");

    EXPECT_TRUE(createFolder(created));
    EXPECT_TRUE(std::filesystem::is_directory(created));
    // The second call must return false although the folder exists, so that a caller can tell a
    // folder it has just made from one that was already there.
    EXPECT_FALSE(createFolder(created));
}

} // namespace
} // namespace calyra::platform
