/*
 * Overwrites all presets of the pedal from a backup file, with a way back prepared first. The file
 * is checked before the user is asked and before the pedal is connected; then the current presets
 * are protected, the change is started in the history, and only then does RestoreFlow write. Its
 * outcome is recorded before run decides between success, a stop and an error.
 */
#include "cli/commands/RestoreCommand.h"

#include "device/PresetImageLayout.h"
#include "flows/RestoreFlow.h"
#include "presets/BackupFile.h"
#include "result/ExitCode.h"
#include "session/SleepHold.h"

#include <cmath>
#include <string>

namespace calyra {

namespace {

// Where a stopped restore leaves the pedal: the presets written whole so
// far, the one that may be half written, and the way back.
std::string stopWords(double progress, const std::filesystem::path& file, const SafetyNet::Change& change)
{
    // Progress is a fraction of the 64 presets: 0.25 gives 16, so presets 1 to 16 are reported as
    // restored, 17 as possibly half written and 18 to 64 as untouched. Rounding keeps a product
    // just below 16 from counting as 15.
    const long written = std::lround(progress * PresetImageLayout::presetCount);
    std::string words = written == 0
        ? "No preset was written whole"
        : "Presets 1 to " + std::to_string(written) + " now hold those of '" + file.filename().string() + "'";
    if (written < PresetImageLayout::presetCount)
        words += "; preset " + std::to_string(written + 1) + " may be half written; presets "
            + std::to_string(written + 2) + " to " + std::to_string(PresetImageLayout::presetCount)
            + " are as they were";
    words += ".";
    if (!change.entry.automaticBackup.empty())
        words += " The automatic backup " + change.entry.automaticBackup + " holds all "
            + std::to_string(PresetImageLayout::presetCount) + " as they were.";
    // The revert command is offered only when the history entry holds presets to put back.
    if (!change.entry.presets.empty())
        words += " calyra-cli revert " + std::to_string(change.entry.id) + " puts them back.";
    return words;
}

} // namespace

int RestoreCommand::run(CliSession& session, const std::string& backupFile, std::FILE* out)
{
    const std::filesystem::path file(backupFile);
    RestoreFlow flow(session.pedal(), session.log());
    // A file that is no backup is refused by the flow before the pedal is
    // asked anything, in one line.
    if (!BackupFile::read(file).succeeded())
        return CliSession::exitCodeFor(flow.run(file));
    if (!session.confirmed("Overwrite the pedal's " + std::to_string(PresetImageLayout::presetCount) + " presets from '"
            + file.filename().string() + "'?"))
        return exitCancelled;
    if (const int exitCode = session.connect(); exitCode != exitSuccess)
        return exitCode;

    session.log().stamp();

    // A scoped object: it has to stay a named local so that it lasts through the backup and the
    // writes until run returns.
    const SleepHold awake(session.log(), "restore");
    SafetyNet net = session.safetyNet();
    SafetyNet::Change change;
    if (const int exitCode = session.protect(net, ChangeKind::restore, change, out); exitCode != exitSuccess)
        return exitCode;
    change.entry.source = file.filename().string();
    if (const int exitCode = session.start(net, change); exitCode != exitSuccess)
        return exitCode;

    // stopWords reads the progress of the current phase, so the writes need a phase of their own;
    // otherwise the count would not start from the first preset restored.
    session.progress().beginPhase("Restoring presets");
    const Outcome restored = flow.run(file);
    net.record(change, restored);
    if (restored.succeeded()) {
        flow.logCompleted();
        return CliSession::tellDone("All " + std::to_string(PresetImageLayout::presetCount) + " presets are restored.");
    }
    // Asked before the general error code, so a stop by the user is answered with the state of the
    // pedal.
    if (CliSession::stopped())
        return CliSession::tellStop(stopWords(session.progress().phaseProgress(), file, change));
    return CliSession::exitCodeFor(restored);
}

} // namespace calyra
