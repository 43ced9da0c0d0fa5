/*
 * Replaces one preset and leaves its old state in the history. The safety net reads the preset
 * first, and that reading also supplies whichever part the caller left out, so a rename writes
 * back the record it found.
 */
#include "cli/commands/OnePresetWrite.h"

#include "flows/PresetEditFlow.h"
#include "product/AppSettings.h"
#include "result/ExitCode.h"

namespace calyra {

int OnePresetWrite::run(CliSession& session, ChangeKind kind, int index, const std::optional<PresetRecord>& record,
    const std::optional<TitleBytes>& title)
{
    if (const int exitCode = session.connect(); exitCode != exitSuccess)
        return exitCode;
    SafetyNet net = session.safetyNet();
    SafetyNet::Change change;
    // Only one index is asked for, so the single entry taken by front() below is this preset.
    if (const Outcome current = net.begin(kind, { index }, change); !current.succeeded())
        return CliSession::exitCodeFor(current);
    const PresetBefore& before = change.entry.presets.front();
    const PresetRecord written = record ? *record : PresetRecord(before.record.data());
    const TitleBytes writtenTitle = title ? *title : before.title;
    if (const int exitCode = session.start(net, change); exitCode != exitSuccess)
        return exitCode;
    PresetEditFlow flow(session.pedal(), session.log(), AppSettings::supportEmail());
    const Outcome outcome = flow.writeCurrentPreset(index, written, writtenTitle);
    // Success and failure are both recorded, before the exit code is chosen.
    net.record(change, outcome);
    if (outcome.succeeded())
        return CliSession::tellDone("The preset is written.");
    if (CliSession::stopped())
        return CliSession::tellStop(change);
    return CliSession::exitCodeFor(outcome);
}

} // namespace calyra
