/*
 * Surveys the attached pedals and prints them as a table or as JSON. The two printers are public
 * because `info` uses them when several pedals are attached. A pedal that did not answer is still
 * listed, since its path comes from the device and not from a reply.
 */
#include "cli/commands/PedalsCommand.h"

#include "cli/JsonText.h"
#include "result/ExitCode.h"

#include <string>

namespace calyra {

namespace {

// The answer is checked first, as `info` means something only for a pedal that replied.
const char* modeWord(const PedalSession::SurveyedPedal& pedal)
{
    if (!pedal.answered)
        return "not answering";
    return pedal.info.runsBootloader() ? "bootloader" : "application";
}

std::string jsonOrNull(bool known, const std::string& text)
{
    return known ? jsonString(text) : "null";
}

} // namespace

int PedalsCommand::run(CliSession& session, bool json, std::FILE* out)
{
    const std::vector<PedalSession::SurveyedPedal> pedals = session.pedalSession().surveyPedals();
    if (json)
        printJson(pedals, out);
    else if (pedals.empty())
        std::fputs("no pedal attached\n", out);
    else
        printList(pedals, out);
    return exitSuccess;
}

void PedalsCommand::printList(const std::vector<PedalSession::SurveyedPedal>& pedals, std::FILE* out)
{
    for (const PedalSession::SurveyedPedal& pedal : pedals) {
        const std::string& serialNumber = pedal.device.serialNumber;
        // Thirteen columns fit the longest mode, "not answering"; a longer serial number is not
        // cut but pushes its row to the right.
        std::fprintf(out, "%-8s  %-13s  %-8s  %s\n", serialNumber.empty() ? "-" : serialNumber.c_str(), modeWord(pedal),
            pedal.answered ? pedal.info.versionText().c_str() : "-", pedal.device.path.c_str());
    }
}

void PedalsCommand::printJson(const std::vector<PedalSession::SurveyedPedal>& pedals, std::FILE* out)
{
    std::string list;
    for (const PedalSession::SurveyedPedal& pedal : pedals) {
        list += list.empty() ? "" : ", ";
        list += "{\"serial_number\": " + jsonOrNull(!pedal.device.serialNumber.empty(), pedal.device.serialNumber)
            + ", \"mode\": " + jsonOrNull(pedal.answered, modeWord(pedal))
            + ", \"firmware_version\": " + jsonOrNull(pedal.answered, pedal.info.versionText())
            + ", \"device_path\": " + jsonString(pedal.device.path) + "}";
    }
    // With no pedal the list stays empty and the output is still a valid object, {"pedals": []}.
    std::fprintf(out, "{\"pedals\": [%s]}\n", list.c_str());
}

} // namespace calyra
