#include "cli/commands/InfoCommand.h"

namespace calyra {

int InfoCommand::run(CliSession& session, std::FILE* out)
{
    ConnectionOutcome outcome;
    if (const int exitCode = session.connect(outcome); exitCode != 0)
        return exitCode;
    std::fprintf(out, "serial number: %s\n", outcome.info.serialNumber.data());
    std::fprintf(out, "firmware version: %s\n", outcome.info.versionText().c_str());
    std::fprintf(out, "mode: %s\n", outcome.info.runsBootloader() ? "bootloader" : "application");
    return 0;
}

} // namespace calyra
