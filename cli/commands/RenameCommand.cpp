#include "cli/commands/RenameCommand.h"

#include "cli/PresetArguments.h"
#include "flows/PresetEditFlow.h"
#include "product/AppSettings.h"
#include "result/ExitCode.h"

namespace calyra {

bool RenameCommand::parse(const std::vector<std::string>& arguments, int& index, TitleBytes& title, std::string& error)
{
    return PresetArguments::presetIndex(arguments[0], index, error)
        && PresetArguments::title(arguments[1], title, error);
}

std::string RenameCommand::checkArguments(const std::vector<std::string>& arguments)
{
    int index = 0;
    TitleBytes title {};
    std::string error;
    parse(arguments, index, title, error);
    return error;
}

int RenameCommand::run(CliSession& session, const std::vector<std::string>& arguments, std::FILE*)
{
    int index = 0;
    TitleBytes title {};
    std::string error;
    parse(arguments, index, title, error);
    if (const int exitCode = session.connect(); exitCode != exitSuccess)
        return exitCode;

    // The record is written back as it was read, under its new title.
    SafetyNet net = session.safetyNet();
    SafetyNet::Change change;
    if (const Outcome current = net.begin(ChangeKind::rename, { index }, change); !current.succeeded())
        return CliSession::exitCodeFor(current);
    if (const int exitCode = session.start(net, change); exitCode != exitSuccess)
        return exitCode;
    PresetEditFlow flow(session.pedal(), session.log(), AppSettings::supportEmail());
    const Outcome written
        = flow.writeCurrentPreset(index, PresetRecord(change.entry.presets.front().record.data()), title);
    net.record(change, written);
    if (written.succeeded())
        return CliSession::tellDone("The preset is written.");
    if (CliSession::stopped())
        return CliSession::tellStop(change);
    return CliSession::exitCodeFor(written);
}

} // namespace calyra
