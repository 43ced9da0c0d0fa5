#include "flows/ConnectionFlow.h"

#include <chrono>
#include <thread>

namespace calyra {

namespace {
using Prefix = StatusLog::Prefix;
constexpr auto settleBeforePresetRead = std::chrono::milliseconds(5);
} // namespace

ConnectionFlow::ConnectionFlow(Pedal& pedal, StatusLog& log)
    : pedal(pedal)
    , log(log)
{
}

ConnectionOutcome ConnectionFlow::connect(
    int bootModeFlag, Trigger trigger, ReadAllImage& presets, OnePresetImage& firstPreset)
{
    ConnectionOutcome outcome = identify(bootModeFlag);
    if (outcome.kind == ConnectionOutcome::Kind::bootloader) {
        logBootloaderReady();
        return outcome;
    }
    if (outcome.kind != ConnectionOutcome::Kind::application)
        return outcome;

    if (!loadPresetsFromPedal(presets, firstPreset)) {
        outcome.kind = ConnectionOutcome::Kind::presetReadFailed;
        outcome.linkResult = lastPresetReadResult;
        return outcome;
    }
    const Prefix prefix = trigger == Trigger::button ? Prefix::spaced : Prefix::tight;
    log.stamp();
    log.log(prefix, "Connection OK. Presets read OK.");
    log.log(prefix, "[Application] Ready.");
    pedal.link.setStatus(1.0, "Read completed.");
    return outcome;
}

void ConnectionFlow::logBootloaderReady()
{
    log.log(Prefix::tight, "Connection OK.");
    log.log(Prefix::tight, "[Bootloader] Ready.");
}

ConnectionOutcome ConnectionFlow::identify(int bootModeFlag)
{
    ConnectionOutcome outcome;
    log.logNow(Prefix::tight, "Initializing USB communication ...");
    log.log(Prefix::tight, pedal.link.initialise() < 0 ? "USB initialization failed." : "Initialization OK. Connecting ...");

    const int opened = pedal.link.openDevice();
    if (opened != 0) {
        outcome.kind = opened == -2 ? ConnectionOutcome::Kind::cannotOpen : ConnectionOutcome::Kind::notFound;
        outcome.linkResult = linkFailure;
        log.logNow(Prefix::spaced, opened == -2 ? "Can't connect to pedal." : "Pedal is not found.");
        log.log(Prefix::spaced, "> Check pedal - USB port connection then click 'Connect'.");
        return outcome;
    }

    outcome.linkResult = queryInformation(bootModeFlag, outcome.info);
    if (outcome.linkResult != linkSuccess) {
        outcome.kind = ConnectionOutcome::Kind::unresponsive;
        log.logNow(Prefix::spaced, "Pedal was found, but unresponsive.");
        log.log(Prefix::spaced, "> Recycle power to your pedal, wait for 3 seconds, then click 'Connect'.");
        return outcome;
    }
    outcome.kind = outcome.info.runsBootloader() ? ConnectionOutcome::Kind::bootloader
                                                 : ConnectionOutcome::Kind::application;
    return outcome;
}

int ConnectionFlow::queryInformation(int bootModeFlag, DeviceInfo& info)
{
    // A query counts as answered only when its reply came with a good CRC.
    DeviceInfo::Reply reply {};
    int result = linkFailure;
    const auto answered = [&](int queryResult) {
        result = queryResult;
        return queryResult > 0 && queryResult != linkDataError;
    };
    bool ok = false;
    if (bootModeFlag == expectApplication)
        ok = answered(pedal.info.getPedalInfo(reply)) || answered(pedal.info.getFirmwareVersion(reply));
    else
        ok = answered(pedal.info.getFirmwareVersion(reply)) || answered(pedal.info.getPedalInfo(reply));
    if (!ok)
        return result;
    info = DeviceInfo::fromReply(reply);
    return linkSuccess;
}

bool ConnectionFlow::loadPresetsFromPedal(ReadAllImage& presets, OnePresetImage& firstPreset)
{
    std::this_thread::sleep_for(settleBeforePresetRead);
    log.stamp();
    const int status = pedal.presets.readAllPresets(presets);
    lastPresetReadResult = status;
    pedal.link.printFormatted("status: %d\n", status);
    if (status != linkSuccess) {
        log.reporter().showInformation("Preset read failed. Check USB connection");
        log.logNow(Prefix::spaced, "Reading presets failed, check the USB connection.");
        return false;
    }
    pedal.presets.readOnePreset(0, firstPreset);
    return true;
}

} // namespace calyra
