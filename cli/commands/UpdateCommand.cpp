#include "cli/commands/UpdateCommand.h"

#include "report/FlowReporter.h"
#include "cli/ExitCode.h"

namespace calyra {

int UpdateCommand::run(CliSession& session, const std::string& packageFile, std::FILE* out)
{
    PedalSession& pedal = session.pedalSession();
    // The package is checked before the pedal is asked to restart for it.
    if (pedal.openPackage(packageFile, browsedPackage).kind != PackageOpenResult::Kind::ok)
        return exitFileError;
    if (const int exitCode = session.connectInBootloader(); exitCode != exitSuccess)
        return exitCode;

    if (const Outcome updated = pedal.updateFirmware(); !updated.succeeded())
        return CliSession::exitCodeFor(updated);
    const ConnectionOutcome outcome = pedal.reconnectAfterRestart(session.restartWaiter());
    if (const int exitCode = CliSession::exitCodeFor(outcome); exitCode != exitSuccess)
        return exitCode;
    if (const Outcome finished = pedal.finishUpdate(); !finished.succeeded())
        return CliSession::exitCodeFor(finished);
    session.log().reporter().showMessage(messageBoxTitle, "Firmware update completed.");
    std::fprintf(out, "firmware version: %s\n", outcome.info.versionText().c_str());
    std::fprintf(out, "mode: %s\n", outcome.info.runsBootloader() ? "bootloader" : "application");
    return exitSuccess;
}

} // namespace calyra
