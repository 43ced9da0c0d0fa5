#include "cli/commands/WritePresetCommand.h"
#include "cli/CliCommand.h"

#include "cli/PresetArguments.h"
#include "cli/RecordFile.h"
#include "flows/PresetEditFlow.h"
#include "presets/PresetJson.h"
#include "product/AppSettings.h"
#include "result/ExitCode.h"

#include <utility>

namespace calyra {

bool WritePresetCommand::parse(const std::vector<std::string>& arguments, Request& request, std::string& error)
{
    const bool titled = arguments.size() == 4 && arguments[2] == "--title";
    if (arguments.size() != 2 && !titled) {
        error = CliCommand::find("write-preset")->wordsTaken();
        return false;
    }
    if (!PresetArguments::presetIndex(arguments[0], request.index, error))
        return false;
    request.recordFile = arguments[1];
    if (!titled)
        return true;
    TitleBytes title {};
    if (!PresetArguments::title(arguments[3], title, error))
        return false;
    request.title = title;
    return true;
}

std::string WritePresetCommand::checkArguments(const std::vector<std::string>& arguments)
{
    Request request;
    std::string error;
    parse(arguments, request, error);
    return error;
}

int WritePresetCommand::run(CliSession& session, const std::vector<std::string>& arguments, std::FILE*)
{
    Request request;
    std::string error;
    parse(arguments, request, error);
    // The record is checked before a word is sent to the pedal.
    PresetJson::Preset preset;
    if (PresetJson::isJsonFile(request.recordFile)) {
        Expected<PresetJson::Preset> read = PresetJson::read(request.recordFile);
        if (!read.outcome().succeeded())
            return CliSession::exitCodeFor(read.outcome());
        preset = std::move(read.value());
    } else if (const Outcome read = RecordFile::read(request.recordFile, preset.record); !read.succeeded()) {
        return CliSession::exitCodeFor(read);
    }
    // --title first, then the title the JSON form carries.
    if (!request.title)
        request.title = preset.title;
    if (const int exitCode = session.connect(); exitCode != exitSuccess)
        return exitCode;

    // The preset as it is now goes into the history; without a new title, it keeps its own.
    SafetyNet net = session.safetyNet();
    SafetyNet::Change change;
    if (const Outcome current = net.begin(ChangeKind::write, { request.index }, change); !current.succeeded())
        return CliSession::exitCodeFor(current);
    if (!request.title)
        request.title = change.entry.presets.front().title;
    if (const int exitCode = session.start(net, change); exitCode != exitSuccess)
        return exitCode;
    PresetEditFlow flow(session.pedal(), session.log(), AppSettings::supportEmail());
    const Outcome written = flow.writeCurrentPreset(request.index, preset.record, *request.title);
    net.record(change, written);
    if (written.succeeded())
        return CliSession::tellDone("The preset is written.");
    if (CliSession::stopped())
        return CliSession::tellStop(change);
    return CliSession::exitCodeFor(written);
}

} // namespace calyra
