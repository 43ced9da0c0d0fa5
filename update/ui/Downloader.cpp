/*
 * Runs one download at a time and turns its end into an Outcome with a message for the user.
 * start() stops the earlier task, checks the address and folder, and opens the new one; JUCE then
 * reports to finished() and progress(), which drop calls from a task that is no longer current.
 * Endings pass through deliver(), which stores the outcome and then calls the callback. taskLock
 * guards the task pointer and outcomeLock the outcome; neither is held while a callback runs.
 */
#include "update/ui/Downloader.h"

namespace calyra {

namespace {

// A download that did not arrive whole, with why.
Outcome failure(const juce::String& reason)
{
    return Outcome::failure(Status::badFile, reason.toStdString());
}

// Goes from the most telling reason to the least: an error page may arrive whole, so the HTTP
// status comes first, then the missing bytes, then the bare failure flag.
Outcome outcomeOf(const juce::URL::DownloadTask& task, bool reportedSuccess)
{
    const int status = task.statusCode();
    if (status < 200 || status > 299)
        return failure("The server answered with HTTP status " + juce::String(status) + ".");
    const juce::int64 total = task.getTotalLength();
    const juce::int64 received = task.getLengthDownloaded();
    // A total that is not positive gives nothing to compare with, so the ending then rests on the
    // flags below.
    if (total > 0 && received < total)
        return failure(
            "The download stopped after " + juce::String(received) + " of " + juce::String(total) + " bytes.");
    if (!reportedSuccess || task.hadError())
        return failure("The download was interrupted.");
    return Outcome::success();
}

} // namespace

UpdatePanel::Downloader::Downloader(juce::URL downloadUrl)
    : address(std::move(downloadUrl))
{
}

UpdatePanel::Downloader::~Downloader()
{
    stopTask();
}

bool UpdatePanel::Downloader::isSecureAddress(const juce::URL& address)
{
    return address.getScheme().equalsIgnoreCase("https") && address.getDomain().isNotEmpty();
}

void UpdatePanel::Downloader::start(const juce::File& target)
{
    // Done before the checks, so a refused start also leaves no earlier task running or current.
    stopTask();
    if (!isSecureAddress(address)) {
        deliver(nullptr,
            Outcome::failure(Status::refused,
                ("Only https addresses are downloaded, not \"" + address.toString(true) + "\".").toStdString()));
        return;
    }
    const juce::File folder = target.getParentDirectory();
    const juce::Result folderMade = folder.createDirectory();
    if (folderMade.failed() || !folder.hasWriteAccess()) {
        deliver(nullptr,
            Outcome::failure(Status::fileWriteFailed,
                ("The folder " + folder.getFullPathName() + " cannot be written.").toStdString()));
        return;
    }
    bool began = false;
    {
        // Held across the opening, since the transfer's thread may call back before `task` is set.
        // isCurrent() waits for the lock; otherwise that first call would look stale and be
        // dropped.
        const std::lock_guard<std::mutex> hold(taskLock);
        task = openTask(target);
        began = task != nullptr;
    }
    // Decided outside the lock: the callback may ask for currentTask(), which takes the same
    // non-recursive mutex and would deadlock.
    if (!began) {
        target.deleteFile();
        deliver(nullptr, failure("Could not connect to " + address.getDomain() + "."));
    }
}

// The pointer is borrowed: the next start() or the destructor destroys the task behind it.
juce::URL::DownloadTask* UpdatePanel::Downloader::currentTask() const
{
    const std::lock_guard<std::mutex> hold(taskLock);
    return task.get();
}

Outcome UpdatePanel::Downloader::lastOutcome() const
{
    const std::lock_guard<std::mutex> hold(outcomeLock);
    return outcome;
}

void UpdatePanel::Downloader::finished(juce::URL::DownloadTask* finishedTask, bool success)
{
    if (!isCurrent(finishedTask))
        return;
    const Outcome ending = outcomeOf(*finishedTask, success);
    // Removed before the outcome is delivered, so the callback does not find a partial file.
    if (!ending.succeeded())
        finishedTask->getTargetLocation().deleteFile();
    deliver(finishedTask, ending);
}

void UpdatePanel::Downloader::progress(
    juce::URL::DownloadTask* runningTask, juce::int64 bytesDownloaded, juce::int64 totalLength)
{
    if (progressCallback && isCurrent(runningTask))
        progressCallback(runningTask, bytesDownloaded, totalLength);
}

std::unique_ptr<juce::URL::DownloadTask> UpdatePanel::Downloader::openTask(const juce::File& target)
{
    return address.downloadToFile(target, juce::URL::DownloadTaskOptions().withListener(this));
}

void UpdatePanel::Downloader::stopTask()
{
    // Taken out under the lock, destroyed outside it: the task waits for its
    // thread, whose callbacks take the lock to see that they are stale.
    std::unique_ptr<juce::URL::DownloadTask> stopped;
    {
        const std::lock_guard<std::mutex> hold(taskLock);
        stopped = std::move(task);
    }
}

bool UpdatePanel::Downloader::isCurrent(const juce::URL::DownloadTask* candidate) const
{
    const std::lock_guard<std::mutex> hold(taskLock);
    // The null test matters because `task` is null too when nothing runs, and the two would
    // compare equal.
    return candidate != nullptr && candidate == task.get();
}

void UpdatePanel::Downloader::deliver(juce::URL::DownloadTask* endedTask, const Outcome& ending)
{
    {
        // Stored before the callback so that lastOutcome() already agrees with it, and unlocked
        // again so that the callback may call lastOutcome() itself.
        const std::lock_guard<std::mutex> hold(outcomeLock);
        outcome = ending;
    }
    if (finishedCallback)
        finishedCallback(endedTask, ending);
}

} // namespace calyra
