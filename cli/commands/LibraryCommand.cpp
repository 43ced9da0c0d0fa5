#include "cli/commands/LibraryCommand.h"

#include "flows/FlowReporter.h"
#include "cli/ExitCode.h"
#include "flows/FactoryResetFlow.h"
#include "update/LibraryFiles.h"
#include "flows/LibraryUpdateFlow.h"
#include "flows/RebootWaits.h"

namespace calyra {

int LibraryCommand::runLibraryUpdate(CliSession& session)
{
    if (const int exitCode = session.connectInBootloader(); exitCode != exitSuccess)
        return exitCode;
    if (!LibraryUpdateFlow(session.pedal(), session.log()).run(LibraryFiles::defaultFolder()))
        return session.pedal().link.isOpen() ? exitDataError : exitPedalError;
    session.log().reporter().showMessage(messageBoxTitle, "Library update complete.");
    return exitSuccess;
}

int LibraryCommand::runFactoryReset(CliSession& session)
{
    ConnectionOutcome outcome;
    if (const int exitCode = session.connect(outcome); exitCode != exitSuccess)
        return exitCode;
    switch (FactoryResetFlow(session.pedal(), session.log()).run(LibraryFiles::defaultFolder())) {
    case FactoryResetFlow::Outcome::completed:
        break;
    case FactoryResetFlow::Outcome::fileMissing:
        return exitFileError;
    case FactoryResetFlow::Outcome::dataError:
        return exitDataError;
    case FactoryResetFlow::Outcome::linkFailed:
        return exitPedalError;
    }
    if (const int exitCode = session.reconnectAfter(factoryResetRestartWaitMs, expectApplication, outcome);
        exitCode != exitSuccess)
        return exitCode;
    session.log().reporter().showMessage(messageBoxTitle, "Factory reset completed.");
    return exitSuccess;
}

} // namespace calyra
