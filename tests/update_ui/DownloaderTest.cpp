/*
 * Checks which addresses and folders a downloader accepts, how it judges a finished task and what
 * it leaves on disk. Apart from one real connection attempt, a fake task stands in for the
 * network: start opens it, the test fills in its result and then calls finished, as JUCE would.
 * Endings arrive through finishedCallback and collect in the fixture, where the test reads the
 * task and the outcome. Because the real attempt may end on another thread, the fixture guards
 * that list with a lock and signals an event for each ending.
 */
#include "update/ui/Downloader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calyra {
namespace {

using Downloader = UpdatePanel::Downloader;

// A download that the test finishes by hand, as JUCE's download thread would.
class FakeTask : public juce::URL::DownloadTask {
public:
    FakeTask(const juce::File& target, int& destroyed)
        : destroyedCount(destroyed)
    {
        targetLocation = target;
    }
    ~FakeTask() override { ++destroyedCount; }

    // Sets the fields a real task would have filled in but notifies nobody, so the test has to
    // call the downloader's finished afterwards.
    void end(int status, juce::int64 total, juce::int64 received, bool failed)
    {
        httpCode = status;
        contentLength = total;
        downloaded = received;
        error = failed;
        finished = true;
    }

private:
    int& destroyedCount;
};

// Hands out fake tasks instead of touching the network.
class FakeNetworkDownloader : public Downloader {
public:
    using Downloader::Downloader;

    // Plain pointers for looking only. Ownership goes to the caller of openTask, so an entry
    // dangles once its task has been destroyed.
    std::vector<FakeTask*> opened;
    int destroyedTasks = 0;

protected:
    std::unique_ptr<juce::URL::DownloadTask> openTask(const juce::File& target) override
    {
        auto fake = std::make_unique<FakeTask>(target, destroyedTasks);
        opened.push_back(fake.get());
        return fake;
    }
};

struct Ending {
    juce::URL::DownloadTask* task;
    Outcome outcome;
};

// An empty search text matches any context, so a missing reason has to be checked separately.
bool says(const Outcome& outcome, const std::string& words)
{
    return outcome.context().find(words) != std::string::npos;
}

class DownloaderTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.createDirectory()); }
    void TearDown() override { folder.deleteRecursively(); }

    // Stores the ending before signalling, so a test woken by the event finds it in the list. The
    // event stays set until someone waits, so an ending that comes before the wait is not missed.
    // With fake tasks the callback runs on the test's own thread, which is why those tests read
    // the list without the lock.
    void listenTo(Downloader& downloader)
    {
        downloader.finishedCallback = [this](juce::URL::DownloadTask* task, const Outcome& outcome) {
            const juce::ScopedLock hold(endingsLock);
            endings.push_back({ task, outcome });
            ended.signal();
        };
    }

    // The random number keeps runs from sharing a folder. This member must stay above target,
    // whose initialiser uses it.
    juce::File folder
        = juce::File::getSpecialLocation(juce::File::tempDirectory)
              .getChildFile("calyra-downloader-" + juce::String(juce::Random::getSystemRandom().nextInt64()));
    juce::File target = folder.getChildFile(UpdatePanel::downloadedFileName);
    juce::CriticalSection endingsLock;
    std::vector<Ending> endings;
    juce::WaitableEvent ended;
};

TEST_F(DownloaderTest, AcceptsOnlyHttpsAddressesWithAHost)
{
    // The scheme is compared without regard to case, so HTTPS passes, while the right scheme
    // without a host does not.
    const struct {
        const char* address;
        bool secure;
    } cases[] = {
        { "https://files.example.com/velmora-firmwares/newest/newest-firmware.fdt", true },
        { "HTTPS://files.example.com/newest-firmware.fdt", true },
        { "http://files.example.com/newest-firmware.fdt", false },
        { "ftp://files.example.com/newest-firmware.fdt", false },
        { "file:///tmp/newest-firmware.fdt", false },
        { "https://", false },
        { "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Downloader::isSecureAddress(juce::URL(c.address)), c.secure) << c.address;
}

TEST_F(DownloaderTest, RefusesAnAddressThatIsNotHttpsBeforeAnyRequest)
{
    // This file must survive: a refusal has to come before anything touches the target.
    ASSERT_TRUE(target.replaceWithText("an earlier package"));
    FakeNetworkDownloader downloader(juce::URL("http://files.example.com/newest-firmware.fdt"));
    listenTo(downloader);

    downloader.start(target);

    EXPECT_TRUE(downloader.opened.empty());
    // No wait is needed, because start reports the refusal before it returns. The task is null
    // since none was opened.
    ASSERT_EQ(endings.size(), 1u);
    EXPECT_EQ(endings[0].task, nullptr);
    EXPECT_EQ(endings[0].outcome.statusNow(), Status::refused);
    EXPECT_TRUE(says(endings[0].outcome, "https")) << endings[0].outcome.context();
    EXPECT_EQ(target.loadFileAsString(), "an earlier package");
}

TEST_F(DownloaderTest, RefusesAFolderThatCannotBeWrittenBeforeAnyRequest)
{
    // A plain file in the folder's place makes the path unusable whatever rights the user running
    // the test has.
    const juce::File notAFolder = folder.getChildFile("Downloads");
    ASSERT_TRUE(notAFolder.replaceWithText("a file where the folder should be"));
    FakeNetworkDownloader downloader(juce::URL("https://files.example.com/newest-firmware.fdt"));
    listenTo(downloader);

    downloader.start(notAFolder.getChildFile(UpdatePanel::downloadedFileName));

    EXPECT_TRUE(downloader.opened.empty());
    ASSERT_EQ(endings.size(), 1u);
    EXPECT_EQ(endings[0].outcome.statusNow(), Status::fileWriteFailed);
    EXPECT_TRUE(says(endings[0].outcome, "cannot be written")) << endings[0].outcome.context();
}

TEST_F(DownloaderTest, ReportsAServerThatCannotBeReachedAsAFailure)
{
    // Nothing listens on the discard port of this machine.
    Downloader downloader(juce::URL("https://127.0.0.1:9/newest-firmware.fdt"));
    listenTo(downloader);

    downloader.start(target);

    // The minute is only an upper limit; the wait returns as soon as an ending is signalled.
    ASSERT_TRUE(ended.wait(60000));
    // Declared after the downloader, so the lock is released before the downloader is destroyed.
    const juce::ScopedLock hold(endingsLock);
    ASSERT_EQ(endings.size(), 1u);
    EXPECT_EQ(endings[0].outcome.statusNow(), Status::badFile);
    EXPECT_FALSE(endings[0].outcome.context().empty());
    EXPECT_EQ(downloader.lastOutcome().statusNow(), Status::badFile);
    EXPECT_FALSE(target.exists());
}

TEST_F(DownloaderTest, JudgesAFinishedDownloadByItsErrorLengthAndHttpStatus)
{
    // A reported success is not enough: the 404 row receives all 120 of its bytes and is reported
    // as a success, yet must end as badFile. A total of -1 stands for an unknown length, so a
    // break after 400 bytes can only be called interrupted, whereas with a total of 1000 the
    // reason gives both numbers.
    const struct {
        const char* name;
        int status;
        juce::int64 total, received;
        bool taskError, reportedSuccess;
        Status ending;
        const char* reasonPart;
    } cases[] = {
        { "complete", 200, 1000, 1000, false, true, Status::ok, "" },
        { "complete, length unknown", 200, -1, 1000, false, true, Status::ok, "" },
        { "not found", 404, 120, 120, false, true, Status::badFile, "404" },
        { "server error", 500, -1, 0, false, true, Status::badFile, "500" },
        { "cut short", 200, 1000, 400, true, false, Status::badFile, "400 of 1000" },
        { "broken, length unknown", 200, -1, 400, true, false, Status::badFile, "interrupted" },
    };
    for (const auto& c : cases) {
        // The fake task writes nothing, so this text plays the downloaded bytes. It must still be
        // there after a success and be gone after a failure.
        ASSERT_TRUE(target.replaceWithText("downloaded bytes")) << c.name;
        endings.clear();
        FakeNetworkDownloader downloader(juce::URL("https://files.example.com/newest-firmware.fdt"));
        listenTo(downloader);
        downloader.start(target);
        ASSERT_EQ(downloader.opened.size(), 1u) << c.name;

        FakeTask* task = downloader.opened[0];
        // Has to precede finished: the status and the lengths reach the downloader only through
        // the task.
        task->end(c.status, c.total, c.received, c.taskError);
        downloader.finished(task, c.reportedSuccess);

        ASSERT_EQ(endings.size(), 1u) << c.name;
        EXPECT_EQ(endings[0].task, task) << c.name;
        const bool succeeded = c.ending == Status::ok;
        EXPECT_EQ(endings[0].outcome.statusNow(), c.ending) << c.name;
        EXPECT_TRUE(says(endings[0].outcome, c.reasonPart)) << c.name;
        // Works both ways: a success carries no reason, and a failure must carry one.
        EXPECT_EQ(endings[0].outcome.context().empty(), succeeded) << c.name;
        EXPECT_EQ(downloader.lastOutcome().statusNow(), c.ending) << c.name;
        EXPECT_EQ(target.exists(), succeeded) << c.name << ": a failed download leaves no file";
    }
}

TEST_F(DownloaderTest, ASecondDownloadStopsAndReplacesTheFirst)
{
    FakeNetworkDownloader downloader(juce::URL("https://files.example.com/newest-firmware.fdt"));
    listenTo(downloader);
    std::vector<juce::int64> progressSeen;
    downloader.progressCallback
        = [&progressSeen](juce::URL::DownloadTask*, juce::int64 bytes, juce::int64) { progressSeen.push_back(bytes); };

    downloader.start(target);
    downloader.start(target);

    ASSERT_EQ(downloader.opened.size(), 2u);
    // Only the first task is gone at this point. Its entry in opened now dangles, so the rest of
    // the test uses the second one.
    EXPECT_EQ(downloader.destroyedTasks, 1);
    EXPECT_EQ(downloader.currentTask(), downloader.opened[1]);

    FakeTask* second = downloader.opened[1];
    downloader.progress(second, 512, 1024);
    second->end(200, 1024, 1024, false);
    downloader.finished(second, true);

    EXPECT_EQ(progressSeen, std::vector<juce::int64> { 512 });
    // The replaced download must not report an ending of its own, so the single entry belongs to
    // the second.
    ASSERT_EQ(endings.size(), 1u);
    EXPECT_TRUE(endings[0].outcome.succeeded());
}

} // namespace
} // namespace calyra
