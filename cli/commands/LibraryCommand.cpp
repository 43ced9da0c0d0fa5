/*
 * Both commands keep one order: ask, connect, protect the presets, start the change, run the flow,
 * record how it ended. Nothing is written before protect and start have succeeded, and the end is
 * recorded before any message is chosen, so each later return leaves a finished entry. The tail
 * then separates a finished job, a stop and a failure, because a stop also makes a flow fail and
 * would otherwise be told as an error.
 */
#include "cli/commands/LibraryCommand.h"

#include "device/PedalGeometry.h"
#include "flows/FactoryResetFlow.h"
#include "flows/LibraryUpdateFlow.h"
#include "report/FlowReporter.h"
#include "result/ExitCode.h"
#include "session/SleepHold.h"
#include "update/LibraryFiles.h"

namespace calyra {

namespace {

// Begins with a space so that it can follow a finished sentence. Change 7 without an automatic
// backup gives " calyra-cli revert 7 puts back the presets as they were."; a change that holds no
// presets gives nothing, as there is nothing to put back.
std::string wayBack(const SafetyNet::Change& change)
{
    if (change.entry.presets.empty())
        return "";
    return " calyra-cli revert " + std::to_string(change.entry.id) + " puts back the presets as they were"
        + (change.entry.automaticBackup.empty()
                ? "."
                : "; the automatic backup " + change.entry.automaticBackup + " holds them too.");
}

} // namespace

int LibraryCommand::runLibraryUpdate(CliSession& session, std::FILE* out)
{
    // A bad library file is found before the pedal is asked to restart.
    if (const Outcome files = LibraryFiles::checkBoth(LibraryFiles::defaultFolder()); !files.succeeded())
        return CliSession::exitCodeFor(files);
    if (!session.confirmed("Rewrite the pedal's libraries and overwrite its "
            + std::to_string(PedalGeometry::presetCount) + " presets?"))
        return exitCancelled;
    // The presets are read while the pedal still runs its application.
    if (const int exitCode = session.connect(); exitCode != exitSuccess)
        return exitCode;
    // Lives until the function returns, so it spans the backup, the writing and the record.
    const SleepHold awake(session.log(), "library update");
    SafetyNet net = session.safetyNet();
    SafetyNet::Change change;
    if (const int exitCode = session.protect(net, ChangeKind::libraryUpdate, change, out); exitCode != exitSuccess)
        return exitCode;
    if (const int exitCode = session.start(net, change); exitCode != exitSuccess)
        return exitCode;
    const int entered = session.connectInBootloader();
    // A failed entry into the bootloader becomes an outcome too, so that the change already
    // started still gets its end recorded. Only a data error keeps its kind; every other exit code
    // counts as a transport failure.
    const Outcome updated = entered != exitSuccess
        ? Outcome::failure(
            entered == exitDataError ? Status::dataError : Status::transportFailure, "entering the bootloader")
        : LibraryUpdateFlow(session.pedal(), session.log()).run(LibraryFiles::defaultFolder());
    net.record(change, updated);
    // A stop that came after the last write is no stop for the user: the work is complete and is
    // told so.
    if (updated.succeeded() && CliSession::stopped())
        return CliSession::tellDone("The library update is complete.");
    if (CliSession::stopped() && !session.pedalRestarted())
        return CliSession::tellStop("Nothing was changed: the library update had not begun.");
    if (CliSession::stopped())
        return CliSession::tellStop("The pedal waits in its bootloader, its libraries perhaps half written; calyra-cli "
                                    "library-update finishes the job."
            + wayBack(change));
    // Returns the code as connectInBootloader gave it, since `updated` has folded the other causes
    // into one.
    if (entered != exitSuccess)
        return entered;
    if (!updated.succeeded())
        return CliSession::exitCodeFor(updated);
    session.log().reporter().showMessage(messageBoxTitle, "Library update complete.");
    return exitSuccess;
}

int LibraryCommand::runFactoryReset(CliSession& session, std::FILE* out)
{
    if (!session.confirmed("Overwrite the pedal's " + std::to_string(PedalGeometry::presetCount)
            + " presets with its factory presets?"))
        return exitCancelled;
    if (const int exitCode = session.connect(); exitCode != exitSuccess)
        return exitCode;
    const SleepHold awake(session.log(), "factory reset");
    SafetyNet net = session.safetyNet();
    SafetyNet::Change change;
    if (const int exitCode = session.protect(net, ChangeKind::factoryReset, change, out); exitCode != exitSuccess)
        return exitCode;
    if (const int exitCode = session.start(net, change); exitCode != exitSuccess)
        return exitCode;
    const Outcome reset = FactoryResetFlow(session.pedal(), session.log()).run(LibraryFiles::defaultFolder());
    // Recorded before the restart, so trouble in reconnecting cannot mark a finished reset as
    // failed.
    net.record(change, reset);
    if (!reset.succeeded() && CliSession::stopped())
        return CliSession::tellStop("Some presets may already be factory presets." + wayBack(change));
    if (!reset.succeeded())
        return CliSession::exitCodeFor(reset);
    // Every factory preset is written: a stop in the restart that follows
    // leaves the reset done.
    const ConnectionOutcome restarted = session.pedalSession().reconnectAfterFactoryReset(session.restartWaiter());
    // Asked before the exit code is looked at, since a wait cut off by a stop may look like a
    // failed connection.
    if (CliSession::stopped())
        return CliSession::tellDone("The factory reset is complete; the pedal restarts with its factory presets.");
    if (const int exitCode = CliSession::exitCodeFor(restarted); exitCode != exitSuccess)
        return exitCode;
    session.log().reporter().showMessage(messageBoxTitle, "Factory reset completed.");
    return exitSuccess;
}

} // namespace calyra
