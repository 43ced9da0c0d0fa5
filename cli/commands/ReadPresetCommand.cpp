#include "cli/commands/ReadPresetCommand.h"

#include "cli/PresetArguments.h"
#include "cli/RecordFile.h"
#include "presets/PresetTitleText.h"
#include "result/ExitCode.h"

namespace calyra {

std::string ReadPresetCommand::checkArguments(const std::vector<std::string>& arguments)
{
    int index = 0;
    std::string error;
    PresetArguments::presetIndex(arguments.front(), index, error);
    return error;
}

int ReadPresetCommand::run(CliSession& session, const std::vector<std::string>& arguments, std::FILE* out)
{
    int index = 0;
    std::string error;
    PresetArguments::presetIndex(arguments.front(), index, error);
    if (const int exitCode = session.connect(); exitCode != exitSuccess)
        return exitCode;

    OnePresetImage image {};
    if (const Outcome read = session.pedalSession().readPreset(index, image); !read.succeeded())
        return CliSession::exitCodeFor(read);
    if (const Outcome written = RecordFile::write(arguments[1], PresetRecord(image.data())); !written.succeeded())
        return CliSession::exitCodeFor(written);

    std::fprintf(out, "%s\n", PresetTitleText::trimmed(PresetTitleText::ofOnePreset(image)).c_str());
    return exitSuccess;
}

} // namespace calyra
