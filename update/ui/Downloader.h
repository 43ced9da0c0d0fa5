#pragma once

#include "result/Outcome.h"
#include "update/ui/UpdatePanel.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <mutex>

namespace calyra {

// Fetches the newest firmware package into a file with JUCE's download task.
//
// Every start ends in exactly one call of the finished callback, whose
// outcome says whether the file arrived whole and, if not, why, in words for
// the user: an address that is not https is refused before any request is
// made (Status::refused), a folder that cannot be written is a
// fileWriteFailed, and a download that cannot connect, breaks off, comes up
// short or gets a non-2xx answer is a badFile. A failed download leaves no
// file behind.
//
// The callbacks come on JUCE's download thread, or on the thread that called
// start when the download could not begin; they must not start a new download.
struct UpdatePanel::Downloader : public juce::URL::DownloadTaskListener {
    using FinishedCallback = std::function<void(juce::URL::DownloadTask* task, const Outcome& outcome)>;
    using ProgressCallback
        = std::function<void(juce::URL::DownloadTask* task, juce::int64 bytesDownloaded, juce::int64 totalLength)>;

    explicit Downloader(juce::URL downloadUrl);
    ~Downloader() override;

    // Installed once before the first start. `task` is null when the
    // download never began.
    FinishedCallback finishedCallback;
    ProgressCallback progressCallback;

    // Starts fetching the address into `target`, stopping and replacing any
    // earlier download first.
    void start(const juce::File& target);

    static bool isSecureAddress(const juce::URL& address);

    // The running or last finished download task; null before the first
    // download began and after one that could not begin.
    juce::URL::DownloadTask* currentTask() const;
    // What the last download came to, for the message thread to read once
    // the finished callback has handed over.
    Outcome lastOutcome() const;

    void finished(juce::URL::DownloadTask* task, bool success) override;
    void progress(juce::URL::DownloadTask* task, juce::int64 bytesDownloaded, juce::int64 totalLength) override;

protected:
    // Begins the transfer with this downloader as the task's listener; null
    // when it cannot begin.
    virtual std::unique_ptr<juce::URL::DownloadTask> openTask(const juce::File& target);

private:
    void stopTask();
    bool isCurrent(const juce::URL::DownloadTask* task) const;
    void deliver(juce::URL::DownloadTask* task, const Outcome& outcome);

    juce::URL address;

    mutable std::mutex outcomeLock;
    Outcome outcome;

    // Stopped first on destruction: its thread calls the callbacks.
    mutable std::mutex taskLock;
    std::unique_ptr<juce::URL::DownloadTask> task;
};

} // namespace calyra
