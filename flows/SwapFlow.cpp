#include "flows/SwapFlow.h"

namespace calyra {

namespace {

using Prefix = StatusLog::Prefix;
using Layout = PresetImageLayout;

SwapFlow::Step next(SwapFlow::Step step)
{
    return static_cast<SwapFlow::Step>(static_cast<int>(step) + 1);
}

bool isPreset(int preset)
{
    return preset >= 0 && preset < Layout::presetCount;
}

Status statusOf(int linkResult)
{
    return linkResult < 0 ? Status::transportFailure : Status::dataError;
}

} // namespace

SwapFlow::SwapFlow(Pedal& pedal, StatusLog& log)
    : pedal(pedal)
    , log(log)
{
}

const char* SwapFlow::describe(Step step)
{
    switch (step) {
    case Step::readSource: return "reading the source";
    case Step::readDestination: return "reading the destination";
    case Step::writeDestination: return "writing the source into the destination";
    case Step::writeSource: return "writing the destination into the source";
    case Step::verifySource: return "reading the source back";
    case Step::verifyDestination: return "reading the destination back";
    case Step::done: break;
    }
    return "done";
}

SwapFlow::Report SwapFlow::swap(int source, int destination)
{
    if (!isPreset(source) || !isPreset(destination) || source == destination) {
        Report refused;
        refused.outcome = Outcome::failure(Status::refused,
            "a swap needs two different presets from 1 to " + std::to_string(Layout::presetCount));
        refused.step = Step::readSource;
        return refused;
    }
    sourcePreset = source;
    destinationPreset = destination;
    return runFrom(Step::readSource);
}

SwapFlow::Report SwapFlow::retry()
{
    if (!canRetry())
        return swap(sourcePreset, destinationPreset);
    // Reading back found a difference or failed: both writes are made again.
    const Step first = pending == Step::verifySource || pending == Step::verifyDestination ? Step::writeDestination : pending;
    return runFrom(first);
}

SwapFlow::Report SwapFlow::swapOrRetry(int source, int destination)
{
    if (canRetry() && source == sourcePreset && destination == destinationPreset)
        return retry();
    return swap(source, destination);
}

SwapFlow::Report SwapFlow::runFrom(Step first)
{
    log.stamp();
    for (Step step = first; step != Step::done; step = next(step)) {
        Outcome mismatch;
        const int result = runStep(step, mismatch);
        if (result != linkSuccess)
            return reportFailure(step, Outcome::failure(statusOf(result), describe(step)));
        if (!mismatch.succeeded())
            return reportFailure(step, mismatch);
    }
    return reportSuccess();
}

int SwapFlow::runStep(Step step, Outcome& mismatch)
{
    PresetTransfer& presets = pedal.presets;
    switch (step) {
    case Step::readSource:
        return presets.readOnePreset(sourcePreset, sourceRead);
    case Step::readDestination:
        return presets.readOnePreset(destinationPreset, destinationRead);
    case Step::writeDestination:
        return presets.writeOnePreset(destinationPreset, sourceRead.data(), &sourceRead[Layout::onePresetTitleOffset]);
    case Step::writeSource:
        return presets.writeOnePreset(sourcePreset, destinationRead.data(), &destinationRead[Layout::onePresetTitleOffset]);
    case Step::verifySource:
        return verify(sourcePreset, destinationRead, mismatch);
    case Step::verifyDestination:
        return verify(destinationPreset, sourceRead, mismatch);
    case Step::done:
        break;
    }
    return linkSuccess;
}

int SwapFlow::verify(int preset, const OnePresetImage& expected, Outcome& mismatch)
{
    OnePresetImage readBack {};
    const int result = pedal.presets.readOnePreset(preset, readBack);
    if (result == linkSuccess && readBack != expected)
        mismatch = Outcome::failure(Status::dataError, name(preset) + " reads back different from what was written");
    return result;
}

std::string SwapFlow::slotStateAfter(Step failed) const
{
    const std::string a = name(sourcePreset);
    const std::string b = name(destinationPreset);
    switch (failed) {
    case Step::readSource:
    case Step::readDestination:
        return "Nothing was written: " + a + " and " + b + " are as they were.";
    case Step::writeDestination:
        return a + " is as it was; " + b + " may hold part of what was " + a + ".";
    case Step::writeSource:
        return b + " now holds what was " + a + "; " + a + " may hold part of what was " + b + ".";
    case Step::verifySource:
    case Step::verifyDestination:
        return "Both presets were written but could not be checked: " + a + " should hold what was " + b + ", and "
            + b + " what was " + a + ".";
    case Step::done:
        break;
    }
    return a + " now holds what was " + b + ", and " + b + " what was " + a + ".";
}

SwapFlow::Report SwapFlow::reportSuccess()
{
    pending = Step::done;
    const std::string state = slotStateAfter(Step::done);
    log.logNow(Prefix::spaced,
        "Swap operation of " + name(sourcePreset) + " and " + name(destinationPreset) + " successful.");
    log.log(Prefix::spaced, "> " + state);
    pedal.link.setStatus(1.0, "Swap completed.");
    return { Outcome::success(), Step::done, state };
}

SwapFlow::Report SwapFlow::reportFailure(Step failed, const Outcome& outcome)
{
    pending = failed;
    const std::string state = slotStateAfter(failed);
    const bool transport = outcome.statusNow() == Status::transportFailure;
    const bool somethingWritten = failed != Step::readSource && failed != Step::readDestination;
    const std::string kept = somethingWritten ? " Both presets as they were read are kept: try again to finish the swap." : "";
    log.reporter().showInformation(std::string(transport ? "Swap operation failed - please try again.\n\n> Check USB connection and try again."
                                                         : "Data errors detected while swapping presets, please try again.")
        + "\n\n> " + state + kept);
    log.logNow(Prefix::spaced,
        transport ? " Swap operation failed, check the USB connection and try again."
                  : " Swap operation failed due to data error, try again.");
    log.log(Prefix::spaced, "> " + state + kept);
    pedal.link.setStatus(1.0, "Swap error.");
    return { outcome, failed, state };
}

} // namespace calyra
