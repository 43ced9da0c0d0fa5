/*
 * Connects to the pedal, lets the flow read the presets into a file, and prints on `out` only the
 * path the file got, so that a script can take that line as the answer. The note about a changed
 * name goes to stderr for the same reason.
 */
#include "cli/commands/BackupCommand.h"

#include "flows/BackupFlow.h"
#include "platform/UserFolders.h"
#include "result/ExitCode.h"

namespace calyra {

int BackupCommand::run(CliSession& session, const std::vector<std::string>& arguments, std::FILE* out)
{
    if (const int exitCode = session.connect(); exitCode != exitSuccess)
        return exitCode;

    session.progress().beginPhase("Reading presets");
    BackupFlow flow(session.pedal(), session.log());
    const UserFolders folders(UserFolders::Environment::current());
    // The user's folders are created only when the backup goes there; with FILE given they are
    // left alone.
    if (arguments.empty())
        folders.createPresetFolders();
    const Expected<std::filesystem::path> result
        = arguments.empty() ? flow.run(folders.presetFolder()) : flow.runTo(arguments.front());
    if (!result.succeeded())
        return exitCodeFor(result.outcome().statusNow());
    // A backup never replaces a file: the user learns the name it took instead.
    if (!arguments.empty() && result.value() != arguments.front())
        std::fprintf(
            stderr, "calyra-cli: %s exists: saved as %s\n", arguments.front().c_str(), result->string().c_str());
    std::fprintf(out, "%s\n", result->string().c_str());
    return exitSuccess;
}

} // namespace calyra
