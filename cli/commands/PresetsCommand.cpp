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
    if (const int exitCode = CliSession::exitCodeFor(outcome); exitCode != exitSuccess)
        return exitCode;
    for (int preset = 0; preset < PresetImageLayout::presetCount; ++preset) {
        const auto* title = reinterpret_cast<const char*>(&presets[PresetImageLayout::readAllTitleOffset(preset)]);
        std::fprintf(out, "%2d %.*s\n", preset + 1, static_cast<int>(PresetImageLayout::titleSize), title);
    }
    return exitSuccess;
}

} // namespace calyra
