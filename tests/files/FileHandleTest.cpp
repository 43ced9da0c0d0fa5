/*
 * Checks that text still in a C stream's buffer reaches the file once the FileHandle owning the
 * stream goes out of scope.
 */
#include "files/FileHandle.h"

#include "platform/FileAccess.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace calyra {
namespace {

TEST(FileHandle, ClosesTheFileWhenItGoesSoWhatWasWrittenIsThere)
{
    test::TemporaryFolder folder;
    const auto file = folder.path / "closed.txt";
    {
        // The inner scope ends before the reread, so the destructor alone has to close the stream.
        FileHandle handle(platform::openFile(file, "wb"));
        ASSERT_TRUE(handle);
        ASSERT_GE(std::fputs("written, not yet flushed", handle.get()), 0);
    }
    std::ifstream reread(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reread), {}), "written, not yet flushed");
}

} // namespace
} // namespace calyra
