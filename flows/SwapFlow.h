#pragma once

#include "device/Pedal.h"
#include "report/StatusLog.h"
#include "result/Outcome.h"

#include <filesystem>
#include <string>

namespace calyra {

// Exchanges two presets on the pedal, records and titles: reads both, writes
// each into the other's slot, and reads both back to compare. Before the
// first write both presets as they were read are saved into a recovery file
// in the user's data folder (no write is made where it cannot be saved;
// a swap that succeeds removes it), and
// they stay in memory until the exchange has been checked, so a failure at
// any step loses nothing: the report says which slot now holds what, names
// the recovery file and the command that puts both back, and retry() carries
// on from the failed step with what was read.
class SwapFlow {
public:
    enum class Step {
        readSource,
        readDestination,
        writeDestination,
        writeSource,
        verifySource,
        verifyDestination,
        done
    };

    struct Report {
        Outcome outcome;
        // The step that failed; done after a success.
        Step step = Step::done;
        // What each of the two slots holds now, in the user's words.
        std::string slotState;
        // Both presets as they were read, once a write was begun and until
        // the swap succeeds (the file is then removed).
        std::filesystem::path recoveryFile;
    };

    // The command that puts both presets of a recovery file back.
    static std::string restoreCommand(const std::filesystem::path& recoveryFile);

    // Recovery files go into `recoveryFolder`.
    SwapFlow(Pedal& pedal, StatusLog& log, const std::filesystem::path& recoveryFolderPath);

    // Presets 0 to the last; the same preset twice, or one out of range, is refused
    // before anything is sent.
    Report swap(int source, int destination);
    // After a failure: the same exchange again from the step that failed.
    Report retry();
    // What "Execute" does: after a failed exchange of the same two presets
    // it carries on with what was read; otherwise a new exchange begins.
    Report swapOrRetry(int source, int destination);
    bool canRetry() const { return pending != Step::done; }

    int source() const { return sourcePreset; }
    int destination() const { return destinationPreset; }
    // Each preset as it was read before the exchange; the source's now belongs
    // in the destination's slot and the other way round.
    const OnePresetImage& sourceImage() const { return sourceRead; }
    const OnePresetImage& destinationImage() const { return destinationRead; }

private:
    // The step that failed and why, in the user's words: "the swap failed
    // while reading Preset 3 back to check it: the pedal did not answer".
    std::string failureWords(Step step, Status status) const;
    Report runFrom(Step first);
    Status runStep(Step step, Outcome& mismatch);
    Status verify(int preset, const OnePresetImage& expected, Outcome& mismatch);
    std::string slotStateAfter(Step failed) const;
    std::string name(int preset) const { return "Preset " + std::to_string(preset + 1); }
    Outcome keepBothPresets();
    Report reportSuccess();
    Report reportUnsaved();
    Report reportFailure(Step failed, const Outcome& outcome);

    Pedal& pedal;
    StatusLog& log;
    int sourcePreset = 0;
    int destinationPreset = 0;
    OnePresetImage sourceRead {};
    OnePresetImage destinationRead {};
    Step pending = Step::done;
    std::filesystem::path recoveryFolder;
    std::filesystem::path recoveryFile;
};

} // namespace calyra
