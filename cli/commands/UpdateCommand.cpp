#include "cli/commands/UpdateCommand.h"
#include "cli/CliCommand.h"

#include "report/FlowReporter.h"
#include "result/ExitCode.h"
#include "session/SleepHold.h"
#include "update/FirmwareVersionStep.h"

namespace calyra {

namespace {

// Where a stopped update leaves the pedal, by the step it had reached;
// `finishing` is the command that finishes the job.
std::string stopWords(RestartState state, const std::string& finishing)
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
        + std::string(state == RestartState::programming ? " with its firmware half written" : "") + "; " + finishing
        + " finishes the job.";
}

} // namespace

bool UpdateCommand::parse(const std::vector<std::string>& arguments, Request& request, std::string& error)
{
    for (const std::string& word : arguments) {
        if (word == "--allow-older")
            request.allowOlder = true;
        else if (word == "--allow-reinstall")
            request.allowReinstall = true;
        else if (request.packageFile.empty() && word.rfind("--", 0) != 0)
            request.packageFile = word;
        else {
            error = CliCommand::find("update")->wordsTaken();
            return false;
        }
    }
    if (request.packageFile.empty()) {
        error = CliCommand::find("update")->wordsTaken();
        return false;
    }
    return true;
}

std::string UpdateCommand::checkArguments(const std::vector<std::string>& arguments)
{
    Request request;
    std::string error;
    parse(arguments, request, error);
    return error;
}

// A package that takes the pedal back, or gives it the firmware it runs, is
// refused unless the user said so in words of its own; then asked again.
int UpdateCommand::refusedStep(const FirmwareVersionStep& step, const Request& request)
{
    using Direction = FirmwareVersionStep::Direction;
    const std::string name = std::filesystem::path(request.packageFile).filename().string();
    if (step.direction() == Direction::older && !request.allowOlder) {
        std::fprintf(stderr,
            "calyra-cli: %s holds firmware %s, older than the %s the pedal runs; --allow-older goes back to it\n",
            name.c_str(), step.packageText().c_str(), step.installedText().c_str());
        return exitUsage;
    }
    if (step.direction() == Direction::same && !request.allowReinstall) {
        std::fprintf(stderr,
            "calyra-cli: %s holds firmware %s, the one the pedal runs already; --allow-reinstall writes it again\n",
            name.c_str(), step.packageText().c_str());
        return exitUsage;
    }
    return exitSuccess;
}

int UpdateCommand::run(CliSession& session, const std::vector<std::string>& arguments, std::FILE* out)
{
    Request request;
    std::string error;
    parse(arguments, request, error);
    PedalSession& pedal = session.pedalSession();
    const std::filesystem::path package(request.packageFile);
    // The package is checked before the pedal is asked to restart for it.
    const Expected<PackageHeader> opened = pedal.openPackage(package, browsedPackage);
    if (!opened.succeeded())
        return exitFileError;
    // The presets are read while the pedal still runs its application; in
    // its bootloader they cannot be, and the update goes on only with --no-backup.
    if (const int exitCode = session.connect(); exitCode != exitSuccess)
        return exitCode;
    const FirmwareVersionStep step(pedal.identity(), opened->info);
    const std::string finishing = "calyra-cli update '" + package.string() + "'"
        + (request.allowOlder ? " --allow-older" : "") + (request.allowReinstall ? " --allow-reinstall" : "");
    if (const int exitCode = refusedStep(step, request); exitCode != exitSuccess)
        return exitCode;
    if (!session.confirmed(step.question(package.filename().string())))
        return exitCancelled;
    if (const std::string again = step.askAgain(); !again.empty() && !session.confirmed(again))
        return exitCancelled;
    const std::string versionBefore = pedal.identity().versionText();
    const SleepHold awake(session.log(), "firmware update");
    SafetyNet net = session.safetyNet();
    SafetyNet::Change change;
    if (const int exitCode = session.protect(net, ChangeKind::firmwareUpdate, change, out); exitCode != exitSuccess)
        return exitCode;
    SafetyNet::describeFirmwareUpdate(change, package, versionBefore);
    if (const int exitCode = session.start(net, change); exitCode != exitSuccess)
        return exitCode;
    if (const int exitCode = session.connectInBootloader(); exitCode != exitSuccess) {
        net.record(change, Outcome::failure(Status::transportFailure, "entering the bootloader"));
        // Once asked to restart, the pedal is in (or on its way to) its bootloader.
        const RestartState reached = session.pedalRestarted() || pedal.identity().runsBootloader()
            ? RestartState::inBootloader
            : RestartState::idle;
        return CliSession::stopped() ? CliSession::tellStop(stopWords(reached, finishing)) : exitCode;
    }

    if (const Outcome updated = pedal.updateFirmware(); !updated.succeeded()) {
        net.record(change, updated);
        if (CliSession::stopped())
            return CliSession::tellStop(stopWords(RestartState::programming, finishing));
        return CliSession::exitCodeFor(updated);
    }
    // The firmware is written whole: a stop from here on leaves the update
    // done, the pedal restarting into it.
    const ConnectionOutcome outcome = pedal.reconnectAfterRestart(session.restartWaiter());
    if (CliSession::stopped()) {
        net.record(change, Outcome::success());
        return CliSession::tellDone(stopWords(RestartState::waitingForApplication, finishing));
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
