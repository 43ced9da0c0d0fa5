#include "cli/commands/UpdateCommand.h"

#include "flows/FlowReporter.h"
#include "cli/ExitCode.h"
#include "flows/FirmwareUpdateFlow.h"
#include "flows/PackageOpenFlow.h"
#include "flows/RebootWaits.h"

namespace calyra {

int UpdateCommand::run(CliSession& session, const std::string& packageFile, std::FILE* out)
{
    // The package is checked before the pedal is asked to restart for it.
    PackageOpenResult package = PackageOpenFlow(session.pedal(), session.log()).open(packageFile, browsedPackage);
    if (package.kind != PackageOpenResult::Kind::ok)
        return exitFileError;
    if (const int exitCode = session.connectInBootloader(); exitCode != exitSuccess)
        return exitCode;

    FirmwareUpdateFlow flow(session.pedal(), session.log());
    if (!flow.updateFirmware(packageFile, package.info))
        return session.pedal().link.isOpen() ? exitDataError : exitPedalError;
    flow.logCompleted();

    ConnectionOutcome outcome;
    if (const int exitCode = session.reconnectAfter(updateRestartWaitMs, expectApplication, outcome);
        exitCode != exitSuccess)
        return exitCode;
    session.log().reporter().showMessage(messageBoxTitle, "Firmware update completed.");
    std::fprintf(out, "firmware version: %s\n", outcome.info.versionText().c_str());
    std::fprintf(out, "mode: %s\n", outcome.info.runsBootloader() ? "bootloader" : "application");
    return exitSuccess;
}

} // namespace calyra
