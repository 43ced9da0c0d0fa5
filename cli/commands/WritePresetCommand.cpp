/*
 * Turns the words of a write-preset command into one preset write. checkArguments and run share
 * parse, so both accept the same words. run then reads the record from a raw file or a JSON file,
 * settles which title goes with it, and hands everything to OnePresetWrite. A file that cannot be
 * read ends the command with its exit code before that hand-over.
 */
#include "cli/commands/WritePresetCommand.h"
#include "cli/CliCommand.h"

#include "cli/PresetArguments.h"
#include "cli/RecordFile.h"
#include "cli/commands/OnePresetWrite.h"
#include "presets/PresetJson.h"

#include <utility>

namespace calyra {

bool WritePresetCommand::parse(const std::vector<std::string>& arguments, Request& request, std::string& error)
{
    // Three words, or four without --title in third place, match neither form and are refused.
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
    // The parse result is not looked at here, so the words must already have passed
    // checkArguments.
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
    // --title first, then the title the JSON form carries; without either,
    // the preset keeps its own.
    if (!request.title)
        request.title = preset.title;
    return OnePresetWrite::run(session, ChangeKind::write, request.index, preset.record, request.title);
}

} // namespace calyra
