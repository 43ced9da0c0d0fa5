#include "cli/commands/RestoreCommand.h"

#include "cli/ExitCode.h"
#include "flows/RestoreFlow.h"

namespace calyra {

int RestoreCommand::run(CliSession& session, const std::string& backupFile)
{
    if (const int exitCode = session.connect(); exitCode != exitSuccess)
        return exitCode;

    session.log().stamp();
    session.progress().beginPhase("Restoring presets");
    RestoreFlow flow(session.pedal(), session.log());
    switch (flow.run(backupFile)) {
    case RestoreFlow::Outcome::completed:
        flow.logCompleted();
        return exitSuccess;
    case RestoreFlow::Outcome::cannotOpen:
    case RestoreFlow::Outcome::wrongFile:
        return exitFileError;
    case RestoreFlow::Outcome::dataError:
        return exitDataError;
    case RestoreFlow::Outcome::saveFailed:
        return exitFileWriteError;
    case RestoreFlow::Outcome::linkFailed:
        break;
    }
    return exitPedalError;
}

} // namespace calyra
