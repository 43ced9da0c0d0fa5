#include "cli/commands/UpdateCommand.h"

#include "report/FlowReporter.h"
#include "result/ExitCode.h"
#include "session/SleepHold.h"

namespace calyra {

namespace {

// Where a stopped update leaves the pedal, by the step it had reached.
std::string stopWords(RestartState state, const std::filesystem::path& package)
{
    switch (state) {
    case RestartState::idle:
        return "Nothing was changed: the update had not begun.";
    case RestartState::waitingForApplication:
    case RestartState::reconnectingToApplication:
        return "The firmware was written whole; the pedal restarts into it (calyra-cli info shows it once it is back).";
    case RestartState::requestingBootloader:
    case RestartState::waitingForBootloader:
    case RestartState::reconnectingToBootloader:
    case RestartState::inBootloader:
    case RestartState::programming:
        break;
    }
    return "The pedal waits in its bootloader"
        + std::string(state == RestartState::programming ? " with its firmware half written" : "")
        + "; calyra-cli update '" + package.string() + "' finishes the job.";
}

} // namespace

int UpdateCommand::run(CliSession& session, const std::string& packageFile, std::FILE* out)
{
    PedalSession& pedal = session.pedalSession();
    const std::filesystem::path package(packageFile);
    // The package is checked before the pedal is asked to restart for it.
    if (pedal.openPackage(package, browsedPackage).kind != PackageOpenResult::Kind::ok)
        return exitFileError;
    if (!session.confirmed("Update the pedal's firmware from '" + package.filename().string() + "'?"))
        return exitCancelled;
    // The presets are read while the pedal still runs its application; in
    // its bootloader they cannot be, and the update goes on only with --no-backup.
    if (const int exitCode = session.connect(); exitCode != exitSuccess)
        return exitCode;
    const std::string versionBefore = pedal.identity().versionText();
    const SleepHold awake(session.log(), "firmware update");
    SafetyNet net(pedal);
    SafetyNet::Change change;
    if (const int exitCode = session.protect(net, ChangeKind::firmwareUpdate, change, out); exitCode != exitSuccess)
        return exitCode;
    SafetyNet::describeFirmwareUpdate(change, package, versionBefore);
    if (const int exitCode = session.connectInBootloader(); exitCode != exitSuccess) {
        net.record(change, Outcome::failure(Status::transportFailure, "entering the bootloader"));
        // Once asked to restart, the pedal is in (or on its way to) its bootloader.
        const RestartState reached = session.pedalRestarted() || pedal.identity().runsBootloader()
            ? RestartState::inBootloader
            : RestartState::idle;
        return CliSession::stopped() ? CliSession::tellStop(stopWords(reached, package)) : exitCode;
    }

    if (const Outcome updated = pedal.updateFirmware(); !updated.succeeded()) {
        net.record(change, updated);
        if (CliSession::stopped())
            return CliSession::tellStop(stopWords(RestartState::programming, package));
        return CliSession::exitCodeFor(updated);
    }
    // The firmware is written whole: a stop from here on leaves the update
    // done, the pedal restarting into it.
    const ConnectionOutcome outcome = pedal.reconnectAfterRestart(session.restartWaiter());
    if (CliSession::stopped()) {
        net.record(change, Outcome::success());
        return CliSession::tellDone(stopWords(RestartState::waitingForApplication, package));
    }
    change.entry.firmwareAfter = outcome.info.versionText();
    const Outcome connected = outcomeOf(outcome).within("connecting after the update");
    if (!connected.succeeded()) {
        net.record(change, connected);
        return CliSession::exitCodeFor(outcome);
    }
    // A pedal that came back in its bootloader is a failed update, and the
    // history says so.
    const Outcome finished = pedal.finishUpdate();
    net.record(change, finished);
    if (!finished.succeeded())
        return CliSession::exitCodeFor(finished);
    session.log().reporter().showMessage(messageBoxTitle, "Firmware update completed.");
    std::fprintf(out, "firmware version: %s\n", outcome.info.versionText().c_str());
    std::fprintf(out, "mode: %s\n", outcome.info.runsBootloader() ? "bootloader" : "application");
    return exitSuccess;
}

} // namespace calyra
