#pragma once

#include "device/Pedal.h"
#include "report/StatusLog.h"
#include "result/Outcome.h"

#include <string>

namespace calyra {

// Exchanges two presets on the pedal, records and titles: reads both, writes
// each into the other's slot, and reads both back to compare. Both presets
// as they were read stay in memory until the exchange has been checked, so a
// failure at any step loses nothing: the report says which slot now holds
// what, and retry() carries on from the failed step with what was read.
class SwapFlow {
public:
    enum class Step { readSource, readDestination, writeDestination, writeSource, verifySource, verifyDestination, done };

    struct Report {
        Outcome outcome;
        // The step that failed; done after a success.
        Step step = Step::done;
        // What each of the two slots holds now, in the user's words.
        std::string slotState;
    };

    SwapFlow(Pedal& pedal, StatusLog& log);

    // Presets 0 to 63; the same preset twice, or one out of range, is refused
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

    static const char* describe(Step step);

private:
    Report runFrom(Step first);
    int runStep(Step step, Outcome& mismatch);
    int verify(int preset, const OnePresetImage& expected, Outcome& mismatch);
    std::string slotStateAfter(Step failed) const;
    std::string name(int preset) const { return "Preset " + std::to_string(preset + 1); }
    Report reportSuccess();
    Report reportFailure(Step failed, const Outcome& outcome);

    Pedal& pedal;
    StatusLog& log;
    int sourcePreset = 0;
    int destinationPreset = 0;
    OnePresetImage sourceRead {};
    OnePresetImage destinationRead {};
    Step pending = Step::done;
};

} // namespace calyra
