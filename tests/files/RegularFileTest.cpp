/*
 * Checks which paths checkRegularFile accepts, and that a refusal reports badFile with the path in
 * its context.
 */
#include "files/RegularFile.h"

#include "tests/support/SystemFiles.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace calyra {
namespace {

namespace fs = std::filesystem;

class RegularFileCheck : public ::testing::Test {
protected:
    test::TemporaryFolder scratch;
    const fs::path& folder = scratch.path;
};

TEST_F(RegularFileCheck, AcceptsARegularFileAndAnEmptyOne)
{
    std::ofstream(folder / "backup.bkp") << "VLMR_BACKUP";
    // The unnamed stream creates a file of zero bytes and closes it at the end of the statement.
    std::ofstream(folder / "empty.bkp");
    EXPECT_TRUE(checkRegularFile(folder / "backup.bkp").succeeded());
    EXPECT_TRUE(checkRegularFile(folder / "empty.bkp").succeeded());
}

TEST_F(RegularFileCheck, RefusesAMissingFileAFolderAndANamedPipeWithoutBlocking)
{
    if (!test::namedPipesInFolders)
        GTEST_SKIP() << test::noNamedPipes;
    ASSERT_TRUE(test::makeNamedPipe(folder / "pipe.bkp"));
    // Opening a pipe that has no writer for reading would wait, so a check that opened it would
    // hang this test rather than fail it.
    for (const fs::path& path : { folder / "missing.bkp", folder, folder / "pipe.bkp" }) {
        const Outcome outcome = checkRegularFile(path);
        // All three refusals share one status, so only the context tells the user which path was
        // meant.
        EXPECT_EQ(outcome.statusNow(), Status::badFile) << path;
        EXPECT_NE(outcome.context().find(path.string()), std::string::npos) << outcome.context();
    }
}

} // namespace
} // namespace calyra
