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
    if (const Outcome restored = flow.run(backupFile); !restored.succeeded())
        return CliSession::exitCodeFor(restored);
    flow.logCompleted();
    return exitSuccess;
}

} // namespace calyra
