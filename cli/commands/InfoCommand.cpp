/*
 * Shows one pedal's identity after connecting to it, or, when the choice is open, hands the survey
 * to the printers of the `pedals` command without connecting through the session. With --json the
 * two cases differ in shape: a flat object for one pedal, a "pedals" array for several.
 */
#include "cli/commands/InfoCommand.h"

#include "cli/JsonText.h"
#include "cli/commands/PedalsCommand.h"
#include "result/ExitCode.h"

namespace calyra {

int InfoCommand::run(CliSession& session, bool json, std::FILE* out)
{
    // Two or more pedals and none named: each one is shown, none is chosen.
    if (session.pedalSession().chosenPedal().path.empty() && session.pedalSession().attachedPedals().size() > 1) {
        const std::vector<PedalSession::SurveyedPedal> pedals = session.pedalSession().surveyPedals();
        if (json)
            PedalsCommand::printJson(pedals, out);
        else
            PedalsCommand::printList(pedals, out);
        return exitSuccess;
    }
    if (const int exitCode = session.connect(); exitCode != exitSuccess)
        return exitCode;
    // Filled by the connect above, so it may be read only once that has succeeded.
    const ConnectionOutcome& outcome = session.pedalSession().lastConnection();
    const char* mode = outcome.info.runsBootloader() ? "bootloader" : "application";
    if (json) {
        std::fprintf(out, "{\"serial_number\": %s, \"firmware_version\": %s, \"mode\": %s}\n",
            jsonString(outcome.info.serialNumber.data()).c_str(), jsonString(outcome.info.versionText()).c_str(),
            jsonString(mode).c_str());
        return exitSuccess;
    }
    // Plain text prints the serial number as it came; only the JSON branch needs it quoted.
    std::fprintf(out, "serial number: %s\n", outcome.info.serialNumber.data());
    std::fprintf(out, "firmware version: %s\n", outcome.info.versionText().c_str());
    std::fprintf(out, "mode: %s\n", mode);
    return exitSuccess;
}

} // namespace calyra
