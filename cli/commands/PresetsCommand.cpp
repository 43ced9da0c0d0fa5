#include "cli/commands/PresetsCommand.h"

#include "cli/ExitCode.h"

namespace calyra {

int PresetsCommand::run(CliSession& session, std::FILE* out)
{
    const ConnectionOutcome outcome = session.pedalSession().connect(ConnectionFlow::Trigger::automatic);
    const ReadAllImage& presets = session.pedalSession().presetsRead();
    if (outcome.kind == ConnectionOutcome::Kind::bootloader) {
        std::fputs("calyra-cli: the pedal runs its bootloader; its presets can be read only in its application\n",
            stderr);
        return exitPedalError;
    }
    // Presets whose title could not be read are listed all the same, their
    // titles marked; the exit code still tells the data error.
    const int exitCode = CliSession::exitCodeFor(outcome);
    if (exitCode != exitSuccess && outcome.unreadTitles.none())
        return exitCode;
    for (int preset = 0; preset < PresetImageLayout::presetCount; ++preset) {
        const auto* title = reinterpret_cast<const char*>(&presets[PresetImageLayout::readAllTitleOffset(preset)]);
        std::fprintf(out, "%2d %.*s\n", preset + 1, static_cast<int>(PresetImageLayout::titleSize), title);
    }
    return exitCode;
}

} // namespace calyra
