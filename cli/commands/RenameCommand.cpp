/*
 * Turns a preset number and a text into a title write that OnePresetWrite carries out. The check
 * and the run share one parse, so both judge the words alike; run drops the error text and relies
 * on the check having passed.
 */
#include "cli/commands/RenameCommand.h"

#include "cli/PresetArguments.h"
#include "cli/commands/OnePresetWrite.h"

namespace calyra {

bool RenameCommand::parse(const std::vector<std::string>& arguments, int& index, TitleBytes& title, std::string& error)
{
    // With both words wrong, only the number's reason is reported.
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
    // The record is written back as it was read, under its new title.
    return OnePresetWrite::run(session, ChangeKind::rename, index, std::nullopt, title);
}

} // namespace calyra
