#include "cli/commands/PresetsCommand.h"

#include "cli/JsonText.h"
#include "result/ExitCode.h"

#include <string>

namespace calyra {

namespace {

// The title as the user reads it: the spaces (and zero bytes) that pad it
// to its 14 bytes are left off.
std::string withoutPadding(std::string title)
{
    while (!title.empty() && (title.back() == ' ' || title.back() == '\0'))
        title.pop_back();
    return title;
}

} // namespace

int PresetsCommand::run(CliSession& session, bool json, std::FILE* out)
{
    const ConnectionOutcome outcome = session.pedalSession().connect(ConnectionFlow::Trigger::automatic);
    const ReadAllImage& presets = session.pedalSession().presetsRead();
    if (outcome.kind == ConnectionOutcome::Kind::bootloader) {
        std::fputs(
            "calyra-cli: the pedal runs its bootloader; its presets can be read only in its application\n", stderr);
        return exitPedalError;
    }
    // Presets whose title could not be read are listed all the same, their
    // titles marked; the exit code still tells the data error.
    const int exitCode = CliSession::exitCodeFor(outcome);
    if (exitCode != exitSuccess && outcome.unreadTitles.none())
        return exitCode;
    if (json)
        std::fputs("{\"presets\": [", out);
    for (int preset = 0; preset < PresetImageLayout::presetCount; ++preset) {
        const auto* title = reinterpret_cast<const char*>(&presets[PresetImageLayout::readAllTitleOffset(preset)]);
        const std::string shown = withoutPadding(std::string(title, PresetImageLayout::titleSize));
        if (json)
            std::fprintf(out, "%s{\"number\": %d, \"title\": %s}", preset == 0 ? "" : ", ", preset + 1,
                jsonString(shown).c_str());
        else
            std::fprintf(out, "%2d %s\n", preset + 1, shown.c_str());
    }
    if (json)
        std::fputs("]}\n", out);
    return exitCode;
}

} // namespace calyra
