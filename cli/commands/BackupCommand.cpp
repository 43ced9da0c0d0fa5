#include "cli/commands/BackupCommand.h"

#include "flows/BackupFlow.h"
#include "cli/ExitCode.h"
#include "platform/UserFolders.h"

namespace calyra {

int BackupCommand::run(CliSession& session, const std::vector<std::string>& arguments, std::FILE* out)
{
    if (const int exitCode = session.connect(); exitCode != exitSuccess)
        return exitCode;

    session.progress().beginPhase("Reading presets");
    BackupFlow flow(session.pedal(), session.log());
    BackupFlow::Result result;
    if (arguments.empty()) {
        const UserFolders folders(UserFolders::Environment::current());
        folders.createPresetFolders();
        result = flow.run(folders.presetFolder());
    } else {
        result = flow.runTo(arguments.front());
    }
    if (!result.outcome.succeeded())
        return exitCodeFor(result.outcome.statusNow());
    std::fprintf(out, "%s\n", result.path.string().c_str());
    return exitSuccess;
}

} // namespace calyra
