#include "cli/commands/BackupCommand.h"

#include "flows/BackupFlow.h"
#include "cli/ExitCode.h"
#include "flows/UserFolders.h"

namespace calyra {

int BackupCommand::run(CliSession& session, const std::vector<std::string>& arguments, std::FILE* out)
{
    ConnectionOutcome outcome;
    if (const int exitCode = session.connect(outcome); exitCode != exitSuccess)
        return exitCode;

    BackupFlow flow(session.pedal(), session.log());
    BackupFlow::Result result;
    if (arguments.empty()) {
        const UserFolders folders(UserFolders::Environment::current());
        folders.createPresetFolders();
        result = flow.run(folders.presetFolder());
    } else {
        result = flow.runTo(arguments.front());
    }
    switch (result.outcome) {
    case BackupFlow::Outcome::completed:
        std::fprintf(out, "%s\n", result.path.string().c_str());
        return exitSuccess;
    case BackupFlow::Outcome::cannotCreate:
        return exitFileError;
    case BackupFlow::Outcome::dataError:
        return exitDataError;
    case BackupFlow::Outcome::linkFailed:
        break;
    }
    return exitPedalError;
}

} // namespace calyra
