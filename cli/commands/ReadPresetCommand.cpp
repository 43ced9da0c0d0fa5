/*
 * Reads one preset from the pedal and saves it as a bare record or as JSON, or prints the JSON.
 * The number is parsed once in checkArguments, which reports a bad one, and again in run, which
 * drops the error text and so relies on that check having passed.
 */
#include "cli/commands/ReadPresetCommand.h"

#include "cli/PresetArguments.h"
#include "cli/RecordFile.h"
#include "presets/PresetJson.h"
#include "presets/PresetTitleText.h"
#include "result/ExitCode.h"

#include <filesystem>

namespace calyra {

std::string ReadPresetCommand::checkArguments(const std::vector<std::string>& arguments)
{
    int index = 0;
    std::string error;
    PresetArguments::presetIndex(arguments.front(), index, error);
    return error;
}

int ReadPresetCommand::run(CliSession& session, const std::vector<std::string>& arguments, bool json, std::FILE* out)
{
    // Only the JSON form goes to standard output, so a number without a file or the flag is
    // refused before the pedal is connected.
    if (arguments.size() == 1 && !json) {
        std::fputs("calyra-cli: read-preset takes N FILE, or N --json for standard output (calyra-cli help "
                   "read-preset)\n",
            stderr);
        return exitUsage;
    }
    int index = 0;
    std::string error;
    PresetArguments::presetIndex(arguments.front(), index, error);
    if (const int exitCode = session.connect(); exitCode != exitSuccess)
        return exitCode;

    OnePresetImage image {};
    if (const Outcome read = session.pedalSession().readPreset(index, image); !read.succeeded())
        return CliSession::exitCodeFor(read);
    const PresetJson::Preset preset { PresetRecord(image.data()), PresetTitleText::ofOnePreset(image) };
    if (arguments.size() == 1) {
        std::fputs(PresetJson::encode(preset).c_str(), out);
        return exitSuccess;
    }
    const std::filesystem::path file = arguments[1];
    // The flag wins over the file's name: with it `7 a.bin` becomes JSON, without it the same
    // words store only the record, leaving the title out of the file.
    const Outcome written = json || PresetJson::isJsonFile(file) ? PresetJson::write(file, preset)
                                                                 : RecordFile::write(file, preset.record);
    if (!written.succeeded())
        return CliSession::exitCodeFor(written);

    std::fprintf(out, "%s\n", PresetTitleText::trimmed(*preset.title).c_str());
    return exitSuccess;
}

} // namespace calyra
