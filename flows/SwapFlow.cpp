/*
 * Runs a swap as a chain of steps: two reads, two writes, two read-backs. Unless the pair is
 * refused, swap and retry both lead to runFrom, which hands one step after another to runStep and
 * stops at the first that fails. A run closes in one of three report methods, which set pending,
 * the point where a later retry picks up. The two images read at the start are what is written,
 * what the read-backs are compared with and what the recovery file holds, so they must stay
 * unchanged until the swap is checked.
 */
#include "flows/SwapFlow.h"

#include "flows/SaveFailureReport.h"
#include "platform/StopRequests.h"
#include "presets/SwapRecoveryFile.h"

#include <ctime>

namespace calyra {

namespace {

using Prefix = StatusLog::Prefix;
using Layout = PresetImageLayout;

// Relies on the enumerators standing in the order they run, with done last; a step added elsewhere
// in the enum would run out of turn.
SwapFlow::Step next(SwapFlow::Step step)
{
    return static_cast<SwapFlow::Step>(static_cast<int>(step) + 1);
}

bool isPreset(int preset)
{
    return preset >= 0 && preset < Layout::presetCount;
}

} // namespace

SwapFlow::SwapFlow(Pedal& attachedPedal, StatusLog& statusLog, const std::filesystem::path& recoveryFolderPath)
    : pedal(attachedPedal)
    , log(statusLog)
    , recoveryFolder(recoveryFolderPath.lexically_normal())
{
}

std::string SwapFlow::failureWords(Step step, Status status) const
{
    std::string doing;
    switch (step) {
    case Step::readSource:
    case Step::readDestination:
        doing = "reading " + name(step == Step::readSource ? sourcePreset : destinationPreset);
        break;
    case Step::writeDestination:
    case Step::writeSource:
        doing = "writing " + name(step == Step::writeSource ? sourcePreset : destinationPreset);
        break;
    case Step::verifySource:
    case Step::verifyDestination:
        doing = "reading " + name(step == Step::verifySource ? sourcePreset : destinationPreset) + " back to check it";
        break;
    case Step::done:
        break;
    }
    // Only the two link failures get wording of their own; other statuses use their general
    // description.
    const std::string why = status == Status::transportFailure ? "the pedal did not answer"
        : status == Status::dataError                          ? "its replies stayed damaged through every retry"
                                                               : describe(status);
    return "the swap failed while " + doing + ": " + why;
}

SwapFlow::Report SwapFlow::swap(int source, int destination)
{
    // Presets count from 0 here but from 1 in the message, as in name(). A refusal returns before
    // any member changes, so an earlier failed swap can still be retried.
    if (!isPreset(source) || !isPreset(destination) || source == destination) {
        Report refused;
        refused.outcome = Outcome::failure(
            Status::refused, "a swap needs two different presets from 1 to " + std::to_string(Layout::presetCount));
        refused.step = Step::readSource;
        return refused;
    }
    sourcePreset = source;
    destinationPreset = destination;
    // Forgets only the path, which makes runFrom save a new recovery file for this pair; the file
    // of an earlier failed swap stays on disk.
    recoveryFile.clear();
    return runFrom(Step::readSource);
}

SwapFlow::Report SwapFlow::retry()
{
    // With nothing pending the whole exchange runs from the reads. Before the first swap both
    // presets are 0, which swap refuses as the same preset twice.
    if (!canRetry())
        return swap(sourcePreset, destinationPreset);
    // Reading back found a difference or failed: both writes are made again.
    const Step first
        = pending == Step::verifySource || pending == Step::verifyDestination ? Step::writeDestination : pending;
    // A failure at writeSource resumes there with the image in memory, while one at verifySource
    // goes back to writeDestination and runs four steps again.
    return runFrom(first);
}

SwapFlow::Report SwapFlow::swapOrRetry(int source, int destination)
{
    // The order of the pair counts: after a failed swap of 2 and 4, asking for 4 and 2 starts a
    // new exchange, because the images in memory belong to the other roles.
    if (canRetry() && source == sourcePreset && destination == destinationPreset)
        return retry();
    return swap(source, destination);
}

// Both writes are one operation: a backup file in the pedal's place is saved
// once, with both presets exchanged or neither.
SwapFlow::Report SwapFlow::runFrom(Step first)
{
    log.stamp();
    // Every way out below must call endChanges once, including the early return when the recovery
    // file cannot be written.
    pedal.link.beginChanges();
    Step failed = Step::done;
    Outcome why;
    for (Step step = first; step != Step::done && failed == Step::done; step = next(step)) {
        // The last point before the pedal is changed. A retry that comes back here with a recovery
        // file already saved keeps that file, since the images have not been read again.
        if (step == Step::writeDestination && recoveryFile.empty()) {
            if (const Outcome kept = keepBothPresets(); !kept.succeeded()) {
                // Reported as a failure of readDestination, so the user is told that nothing was
                // written, and a retry reads that preset again and then tries once more to save
                // the recovery file.
                pedal.link.endChanges(Status::ok);
                return reportFailure(Step::readDestination, kept);
            }
        }
        // A step can fail in two ways: the status tells of a failed exchange, mismatch of a
        // read-back that worked but found other data.
        Outcome mismatch;
        const Status result = runStep(step, mismatch);
        if (result != Status::ok) {
            failed = step;
            why = Outcome::failure(result, failureWords(step, result));
        } else if (!mismatch.succeeded()) {
            failed = step;
            why = mismatch;
        }
    }
    // A failed save comes before any failed step in the report, because the slots then hold what
    // they held before.
    if (pedal.link.endChanges(Status::ok) == Status::fileWriteFailed)
        return reportUnsaved();
    return failed == Step::done ? reportSuccess() : reportFailure(failed, why);
}

Status SwapFlow::runStep(Step step, Outcome& mismatch)
{
    PresetTransfer& presets = pedal.presets;
    switch (step) {
    case Step::readSource:
        return presets.readOnePreset(sourcePreset, sourceRead);
    case Step::readDestination:
        return presets.readOnePreset(destinationPreset, destinationRead);
    case Step::writeDestination:
        // Each image carries the record at its start and the title at onePresetTitleOffset, so
        // both pointers lead into the same image.
        return presets.writeOnePreset(destinationPreset, sourceRead.data(), &sourceRead[Layout::onePresetTitleOffset]);
    case Step::writeSource:
        return presets.writeOnePreset(
            sourcePreset, destinationRead.data(), &destinationRead[Layout::onePresetTitleOffset]);
    // The images are crossed here as in the writes: the source slot must now equal what was read
    // from the destination.
    case Step::verifySource:
        return verify(sourcePreset, destinationRead, mismatch);
    case Step::verifyDestination:
        return verify(destinationPreset, sourceRead, mismatch);
    case Step::done:
        break;
    }
    return Status::ok;
}

// Returns ok even when the data differs; the caller has to look at mismatch too. The comparison
// covers the whole image, title included.
Status SwapFlow::verify(int preset, const OnePresetImage& expected, Outcome& mismatch)
{
    // Reads into a buffer of its own, since a retry still needs the two original images.
    OnePresetImage readBack {};
    const Status result = pedal.presets.readOnePreset(preset, readBack);
    if (result == Status::ok && readBack != expected)
        mismatch = Outcome::failure(Status::dataError, name(preset) + " reads back different from what was written");
    return result;
}

// A failed write may have stopped partway, so its slot is described as possibly mixed. With
// presets 2 and 4, a failure at writeSource says that Preset 5 holds what was Preset 3, and Preset
// 3 may hold part of what was Preset 5.
std::string SwapFlow::slotStateAfter(Step failed) const
{
    const std::string a = name(sourcePreset);
    const std::string b = name(destinationPreset);
    switch (failed) {
    case Step::readSource:
    case Step::readDestination:
        return "Nothing was written: " + a + " and " + b + " are as they were.";
    case Step::writeDestination:
        return a + " is as it was; " + b + " may hold part of what was " + a + ".";
    case Step::writeSource:
        return b + " now holds what was " + a + "; " + a + " may hold part of what was " + b + ".";
    case Step::verifySource:
    case Step::verifyDestination:
        return "Both presets were written but could not be checked: " + a + " should hold what was " + b + ", and " + b
            + " what was " + a + ".";
    case Step::done:
        break;
    }
    return a + " now holds what was " + b + ", and " + b + " what was " + a + ".";
}

std::string SwapFlow::restoreCommand(const std::filesystem::path& recoveryFile)
{
    // The quotes keep a path with spaces together as one argument in a shell.
    return "calyra-cli restore-swap \"" + recoveryFile.string() + "\"";
}

Outcome SwapFlow::keepBothPresets()
{
    SwapRecovery recovery;
    // Each image is paired with the slot it came from, not the one it is going to, so that
    // restoring the file undoes the swap.
    recovery.slots[0] = { sourcePreset, sourceRead };
    recovery.slots[1] = { destinationPreset, destinationRead };
    std::filesystem::path written;
    const Outcome kept
        = SwapRecoveryFile::write(recoveryFolder, recovery, brokenDownTime(log.latestEventTime()), written);
    if (!kept.succeeded())
        return kept.within("nothing was written: the presets could not be kept for recovery first");
    // Set only after a successful write; an empty path is what tells runFrom that the presets are
    // not kept yet.
    recoveryFile = written;
    return kept;
}

// Both presets are where they belong and checked: the recovery file has
// served its turn.
SwapFlow::Report SwapFlow::reportSuccess()
{
    pending = Step::done;
    // With an error code, remove does not throw: a recovery file that cannot be deleted does not
    // turn a finished swap into a failure.
    std::error_code ignored;
    if (!recoveryFile.empty())
        std::filesystem::remove(recoveryFile, ignored);
    recoveryFile.clear();
    const std::string state = slotStateAfter(Step::done);
    log.logNow(
        Prefix::spaced, "Swap operation of " + name(sourcePreset) + " and " + name(destinationPreset) + " successful.");
    log.log(Prefix::spaced, "> " + state);
    pedal.link.setStatus(1.0, "Swap completed.");
    return { Outcome::success(), Step::done, state, recoveryFile };
}

SwapFlow::Report SwapFlow::reportUnsaved()
{
    // A retry starts again at the first write, using the images in memory.
    pending = Step::writeDestination;
    const std::string state
        = "Nothing was saved: " + name(sourcePreset) + " and " + name(destinationPreset) + " are as they were.";
    reportSaveFailure(pedal, log, "Swap error.");
    log.log(Prefix::spaced, "> " + state);
    return { pedal.link.lastSaveFailure().within("saving the swap"), Step::writeDestination, state, recoveryFile };
}

SwapFlow::Report SwapFlow::reportFailure(Step failed, const Outcome& outcome)
{
    pending = failed;
    const std::string state = slotStateAfter(failed);
    const bool transport = outcome.statusNow() == Status::transportFailure;
    // A stop the user asked for (the next exchange refused as a failed
    // write) failed nothing: trying again is no advice, and after both
    // writes there is nothing left to finish.
    const bool stopped = outcome.statusNow() == Status::cancelled || platform::stopRequested();
    // The recovery file is mentioned only once a write was tried; before that there is nothing to
    // put back.
    const bool somethingWritten = failed != Step::readSource && failed != Step::readDestination;
    const std::string kept = somethingWritten && !recoveryFile.empty() ? " Both presets as they were read are kept in "
            + recoveryFile.string() + ": " + (stopped ? "" : "try again to finish the swap, or ")
            + restoreCommand(recoveryFile) + " puts both back where they were."
                                                                       : "";
    const bool unkept = outcome.statusNow() == Status::fileWriteFailed;
    // The order of the tests matters: a stop can arrive as a transport failure, and must not lead
    // to advice about the USB connection.
    log.reporter().showInformation(
        std::string(stopped ? "Swap stopped."
                : transport ? "Swap operation failed - please try again.\n\n> Check USB connection and try again."
                : unkept    ? "Swap operation failed: " + outcome.context() + "."
                            : "Data errors detected while swapping presets, please try again.")
        + "\n\n> " + state + kept);
    log.logNow(Prefix::spaced,
        stopped         ? " Swap stopped by the user."
            : transport ? " Swap operation failed, check the USB connection and try again."
            : unkept    ? " Swap operation failed: " + outcome.context() + "."
                        : " Swap operation failed due to data error, try again.");
    log.log(Prefix::spaced, "> " + state + kept);
    pedal.link.setStatus(1.0, "Swap error.");
    return { outcome, failed, state, recoveryFile };
}

} // namespace calyra
