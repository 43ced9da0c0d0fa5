#include "cli/commands/LibraryCommand.h"

#include "report/FlowReporter.h"
#include "cli/ExitCode.h"
#include "flows/FactoryResetFlow.h"
#include "update/LibraryFiles.h"
#include "flows/LibraryUpdateFlow.h"

namespace calyra {

int LibraryCommand::runLibraryUpdate(CliSession& session)
{
    // A bad library file is found before the pedal is asked to restart.
    if (const Outcome files = LibraryFiles::checkBoth(LibraryFiles::defaultFolder()); !files.succeeded())
        return CliSession::exitCodeFor(files);
    if (const int exitCode = session.connectInBootloader(); exitCode != exitSuccess)
        return exitCode;
    if (const Outcome updated = LibraryUpdateFlow(session.pedal(), session.log()).run(LibraryFiles::defaultFolder());
        !updated.succeeded())
        return CliSession::exitCodeFor(updated);
    session.log().reporter().showMessage(messageBoxTitle, "Library update complete.");
    return exitSuccess;
}

int LibraryCommand::runFactoryReset(CliSession& session)
{
    if (const int exitCode = session.connect(); exitCode != exitSuccess)
        return exitCode;
    if (const Outcome reset = FactoryResetFlow(session.pedal(), session.log()).run(LibraryFiles::defaultFolder());
        !reset.succeeded())
        return CliSession::exitCodeFor(reset);
    const ConnectionOutcome restarted = session.pedalSession().reconnectAfterFactoryReset(session.restartWaiter());
    if (const int exitCode = CliSession::exitCodeFor(restarted); exitCode != exitSuccess)
        return exitCode;
    session.log().reporter().showMessage(messageBoxTitle, "Factory reset completed.");
    return exitSuccess;
}

} // namespace calyra
