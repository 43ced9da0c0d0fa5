/*
 * Checks how Expected carries either a value or the Outcome of a failure, and what within() does
 * to each on its way up through the callers' layers. A failure gains a layer's name in its context
 * and keeps its status and cause, while a success passes through unchanged. The last two tests
 * repeat this with a move-only value, where each step has to consume the object before it.
 */
#include "result/Expected.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace calyra {
namespace {

const std::error_code noSuchFile(ENOENT, std::generic_category());

TEST(Expected, ASuccessHoldsItsValue)
{
    const Expected<std::vector<int>> read(std::vector<int> { 1, 2, 3 });
    EXPECT_TRUE(read.succeeded());
    EXPECT_EQ(read.value(), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(read->size(), 3u);
    EXPECT_FALSE(read.outcome().systemReason());
}

TEST(Expected, AFailureHoldsItsOutcomeAndAnEmptyValue)
{
    const Expected<std::vector<int>> read(Outcome::failure(Status::badFile, "not a backup file"));
    EXPECT_FALSE(read.succeeded());
    EXPECT_EQ(read.outcome().statusNow(), Status::badFile);
    EXPECT_EQ(read.outcome().context(), "not a backup file");
    // A failure's value can still be read: here an empty vector, for a unique_ptr null.
    EXPECT_TRUE(read->empty());
}

TEST(Expected, EachLayerNamesItselfAndTheSystemsReasonReachesTheTop)
{
    const Expected<int> read(Outcome::failure(Status::badFile, "presets.bkp", noSuchFile));
    // Each call puts its name in front, so the innermost layer comes first: "presets.bkp" becomes
    // "reading the package: presets.bkp", then "firmware update: " goes before that.
    const Expected<int> named = read.within("reading the package").within("firmware update");
    EXPECT_EQ(named.outcome().context(), "firmware update: reading the package: presets.bkp");
    EXPECT_EQ(named.outcome().systemReason(), noSuchFile);
    // No FileFault was passed in; giving a system error code is enough to get systemError.
    EXPECT_EQ(named.outcome().fileFault(), FileFault::systemError);
    EXPECT_EQ(named.outcome().statusNow(), Status::badFile);
}

TEST(Expected, AFileCutShortStaysCutShortWithinALayer)
{
    const Expected<int> read(Outcome::failure(Status::badFile, "100 bytes", FileFault::cutShort));
    const Outcome named = read.within("restore").outcome();
    EXPECT_EQ(named.fileFault(), FileFault::cutShort);
    EXPECT_FALSE(named.systemReason());
    EXPECT_EQ(named.context(), "restore: 100 bytes");
}

TEST(Expected, ASuccessStaysAsItIsWithinALayer)
{
    const Expected<int> read(7);
    const Expected<int> named = read.within("block A");
    EXPECT_TRUE(named.succeeded());
    EXPECT_EQ(named.value(), 7);
    // The layer's name is dropped on success, so "block A" does not appear.
    EXPECT_EQ(named.outcome().context(), "");
}

TEST(Expected, AValueThatCannotBeCopiedIsHandedOnThroughEachLayer)
{
    Expected<std::unique_ptr<int>> opened(std::make_unique<int>(7));
    // A unique_ptr can't be copied, so within() is called on an rvalue and the pointer moves into
    // the result.
    Expected<std::unique_ptr<int>> named = std::move(opened).within("backup file");
    ASSERT_TRUE(named.succeeded());
    const std::unique_ptr<int> taken = std::move(named).value();
    // Stops the test here on null, before the dereference below.
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, 7);
}

TEST(Expected, AFailureThatCannotBeCopiedKeepsItsOutcomeWithinALayer)
{
    Expected<std::unique_ptr<int>> opened(Outcome::failure(Status::inUse, "presets.bkp"));
    const Expected<std::unique_ptr<int>> named = std::move(opened).within("--backup-file");
    EXPECT_EQ(named.outcome().statusNow(), Status::inUse);
    EXPECT_EQ(named.outcome().context(), "--backup-file: presets.bkp");
    EXPECT_EQ(named.value(), nullptr);
}

} // namespace
} // namespace calyra
