/*
 * Opens the pedal, asks which mode it runs and, in the application, reads its presets, logging
 * along the way. connect runs identify and then loadPresetsFromPedal, which leaves its status and
 * the unread titles in two members that connect reads straight afterwards to fill the outcome.
 * identify and queryInformation leave both members alone, so after finding a bootloader they still
 * hold what an earlier read put there.
 */
#include "flows/ConnectionFlow.h"

#include "platform/PlatformText.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

namespace calyra {

namespace {
using Prefix = StatusLog::Prefix;
constexpr auto settleBeforePresetRead = std::chrono::milliseconds(5);
} // namespace

ConnectionFlow::ConnectionFlow(Pedal& attachedPedal, StatusLog& statusLog)
    : pedal(attachedPedal)
    , log(statusLog)
{
}

ConnectionOutcome ConnectionFlow::connect(
    int bootModeFlag, Trigger trigger, ReadAllImage& presets, OnePresetImage& firstPreset)
{
    ConnectionOutcome outcome = identify(bootModeFlag);
    // A bootloader ends the connection here, with presets and firstPreset left as the caller
    // passed them.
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
    // A read with unread titles also arrives here as a success. The kind stays application, so a
    // caller learns of the titles from linkResult and unreadTitles, not from kind.
    if (lastUnreadTitles.any()) {
        outcome.linkResult = Status::dataError;
        outcome.unreadTitles = lastUnreadTitles;
        reportUnreadTitles(prefix);
        return outcome;
    }
    log.log(prefix, "Connection OK. Presets read OK.");
    log.log(prefix, "[Application] Ready.");
    pedal.link.setStatus(1.0, "Read completed.");
    return outcome;
}

void ConnectionFlow::reportUnreadTitles(Prefix prefix)
{
    log.log(prefix, "Connection OK.");
    // Presets count from 0 in the image and from 1 in the log: bit 0 is logged as preset 1.
    for (int preset = 0; preset < PresetImageLayout::presetCount; ++preset)
        if (lastUnreadTitles.test(static_cast<std::size_t>(preset)))
            log.log(prefix, "> The title of preset " + std::to_string(preset + 1) + " could not be read.");
    log.log(prefix, "[Application] Ready.");
    pedal.link.setStatus(1.0, "Title read error.");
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
    log.log(
        Prefix::tight, pedal.link.initialise() ? "Initialization OK. Connecting ..." : "USB initialization failed.");

    const PedalOpening opening = pedal.link.openDevice();
    if (opening != PedalOpening::opened) {
        // notOpened means that the pedal is there but refused to open; only then can the
        // platform's access hint help, so it is left out when no pedal was found.
        const bool found = opening == PedalOpening::notOpened;
        outcome.kind = found ? ConnectionOutcome::Kind::cannotOpen : ConnectionOutcome::Kind::notFound;
        outcome.linkResult = Status::transportFailure;
        log.logNow(Prefix::spaced, found ? "Can't connect to pedal." : "Pedal is not found.");
        log.log(Prefix::spaced, "> Check pedal - USB port connection then click 'Connect'.");
        if (const std::string hint = platform::pedalAccessHint(); found && !hint.empty())
            log.log(Prefix::spaced, hint);
        return outcome;
    }

    outcome.linkResult = queryInformation(bootModeFlag, outcome.info);
    if (outcome.linkResult != Status::ok) {
        outcome.kind = ConnectionOutcome::Kind::unresponsive;
        log.logNow(Prefix::spaced, "Pedal was found, but unresponsive.");
        log.log(Prefix::spaced, "> Recycle power to your pedal, wait for 3 seconds, then click 'Connect'.");
        return outcome;
    }
    outcome.kind
        = outcome.info.runsBootloader() ? ConnectionOutcome::Kind::bootloader : ConnectionOutcome::Kind::application;
    return outcome;
}

Status ConnectionFlow::queryInformation(int bootModeFlag, DeviceInfo& info)
{
    // A query counts as answered only when its reply came with a good CRC.
    DeviceInfo::Reply reply {};
    // Each query overwrites this, so when both fail the caller gets the status of the second.
    Status result = Status::transportFailure;
    const auto answered = [&](const ExchangeOutcome& query) {
        result = query.result;
        return query.result == Status::ok;
    };
    bool ok = false;
    // The second query is sent only when the first fails. expectApplication asks for the pedal
    // information first; every other flag value takes the else branch and asks for the firmware
    // version first.
    if (bootModeFlag == expectApplication)
        ok = answered(pedal.info.getPedalInfo(reply)) || answered(pedal.info.getFirmwareVersion(reply));
    else
        ok = answered(pedal.info.getFirmwareVersion(reply)) || answered(pedal.info.getPedalInfo(reply));
    if (!ok)
        return result;
    // Written only after an answer, so info keeps its old value when both queries fail.
    info = DeviceInfo::fromReply(reply);
    return Status::ok;
}

bool ConnectionFlow::loadPresetsFromPedal(ReadAllImage& presets, OnePresetImage& firstPreset)
{
    std::this_thread::sleep_for(settleBeforePresetRead);
    log.stamp();
    const Status status = pedal.presets.readAllPresets(presets, lastUnreadTitles);
    lastPresetReadResult = status;
    pedal.link.printFormatted("status: %s\n", describe(status));
    markUnreadTitles(presets);
    // Titles that could not be read are marked in the list; every preset
    // read is still shown.
    if (status != Status::ok && lastUnreadTitles.none()) {
        log.reporter().showInformation("Preset read failed. Check USB connection");
        log.logNow(Prefix::spaced, "Reading presets failed, check the USB connection.");
        return false;
    }
    pedal.presets.readOnePreset(0, firstPreset);
    return true;
}

void ConnectionFlow::markUnreadTitles(ReadAllImage& presets) const
{
    static constexpr char marker[] = "<unread title>";
    // The marker is 14 characters without its closing null, which must not be copied into the
    // image. Were titleSize larger, copy_n would read past the array; were it smaller, the marker
    // would be cut short.
    static_assert(sizeof marker - 1 == PresetImageLayout::titleSize);
    for (int preset = 0; preset < PresetImageLayout::presetCount; ++preset)
        if (lastUnreadTitles.test(static_cast<std::size_t>(preset)))
            std::copy_n(marker, PresetImageLayout::titleSize, &presets[PresetImageLayout::readAllTitleOffset(preset)]);
}

} // namespace calyra
