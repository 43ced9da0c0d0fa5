/*
 * Keeps one chosen pedal in hand across restarts and replugs, and runs the connection and update
 * steps on it. Before a connection the chosen pedal is looked up again and the link aimed at its
 * present path; what the connection found is then adopted as the latest outcome, the identity and
 * the restart state. Update steps tell the restart sequence when they start and end, and the next
 * connection takes its expected boot mode from there. A request for the bootloader or an update is
 * therefore followed by the wait, then by a new connection.
 */
#include "session/PedalSession.h"

#include "device/PedalGeometry.h"
#include "flows/FirmwareUpdateFlow.h"
#include "flows/RebootWaits.h"

#include <string>

namespace calyra {

namespace {

// The kinds after which adopt() keeps the information record. A failed preset read is among them:
// the pedal was identified even though its presets were not read.
bool foundPedal(ConnectionOutcome::Kind kind)
{
    return kind == ConnectionOutcome::Kind::bootloader || kind == ConnectionOutcome::Kind::application
        || kind == ConnectionOutcome::Kind::presetReadFailed;
}

Outcome refusedPreset(int preset)
{
    return Outcome::failure(Status::refused,
        "preset " + std::to_string(preset) + " is not one of 0 to " + std::to_string(PedalGeometry::lastPreset));
}

} // namespace

Outcome outcomeOf(const ConnectionOutcome& connection)
{
    // Success says that a pedal answered, in either mode. A caller that needs one particular mode
    // checks it afterwards, as enterBootloader() does with the restart state.
    switch (connection.kind) {
    case ConnectionOutcome::Kind::bootloader:
        return Outcome::success();
    case ConnectionOutcome::Kind::application:
        // The presets are shown, but a title that could not be read is a data error all the same.
        if (connection.unreadTitles.any())
            return Outcome::failure(Status::dataError,
                "reading the titles of " + std::to_string(connection.unreadTitles.count()) + " presets");
        return Outcome::success();
    case ConnectionOutcome::Kind::notFound:
        return Outcome::failure(Status::transportFailure, "pedal not found");
    case ConnectionOutcome::Kind::cannotOpen:
        return Outcome::failure(Status::transportFailure, "pedal found but not opened");
    case ConnectionOutcome::Kind::unresponsive:
        return Outcome::failure(connection.linkResult, "pedal unresponsive");
    case ConnectionOutcome::Kind::presetReadFailed:
        return Outcome::failure(connection.linkResult, "reading the presets");
    }
    return Outcome::failure(Status::transportFailure, "pedal not found");
}

// Members are built in the order the class declares them, so device and statusLog must stay
// declared before connection, which is built from them.
PedalSession::PedalSession(Services services)
    : device(services.transport, services.diagnostics)
    , statusLog(services.reporter, services.clock)
    , connection(device, statusLog)
{
}

PedalChoice::Choosing PedalSession::choosePedal(const std::string& wanted)
{
    const std::vector<AttachedDevice> attached = device.link.attachedPedals();
    const PedalChoice::Choosing choosing = PedalChoice::choose(attached, wanted);
    if (choosing.verdict == PedalChoice::Verdict::chosen) {
        // Assigned even when empty, because aimAt() leaves the old number in place for a pedal
        // that lists none. Without this line, a newly chosen pedal in its bootloader would be
        // followed by the serial number of the one chosen before.
        chosenSerialNumber = choosing.pedal.serialNumber;
        aimAt(choosing.pedal, attached);
    }
    return choosing;
}

std::vector<PedalSession::SurveyedPedal> PedalSession::surveyPedals()
{
    const std::string aimed = device.link.aimedPath();
    std::vector<SurveyedPedal> pedals;
    // Nothing has been re-aimed yet, so this early return needs no restoring.
    if (!device.link.initialise())
        return pedals;
    for (const AttachedDevice& attached : device.link.attachedPedals()) {
        SurveyedPedal surveyed;
        surveyed.device = attached;
        device.link.aimAt(attached.path);
        // The query is sent only if the device opened; a pedal that fails either step is still
        // listed, with answered false.
        surveyed.answered = device.link.openDevice() == PedalOpening::opened
            && connection.queryInformation(expectApplication, surveyed.info) == Status::ok;
        pedals.push_back(surveyed);
    }
    device.link.aimAt(aimed);
    return pedals;
}

void PedalSession::aimAt(const AttachedDevice& pedal, const std::vector<AttachedDevice>& attached)
{
    chosen = pedal;
    // A pedal found again in its bootloader may list no serial number; the one already known is
    // kept so that it can still be recognised when it returns to its application.
    if (!pedal.serialNumber.empty())
        chosenSerialNumber = pedal.serialNumber;
    // Taken from the same list as the pedal itself, so the neighbours are those present when it
    // was last seen, which is what follow() eliminates by.
    othersBeside = PedalChoice::othersThan(pedal, attached);
    lostAmongOthers = false;
    device.link.aimAt(pedal.path);
}

bool PedalSession::chosenPedalAttached()
{
    const std::vector<AttachedDevice> attached = device.link.attachedPedals();
    if (chosen.path.empty())
        return !attached.empty();
    // Only looks: neither the aim nor the stored neighbours change here. An ambiguous result
    // counts as not attached.
    return PedalChoice::follow(chosen, chosenSerialNumber, othersBeside, attached).verdict == PedalChoice::Return::back;
}

bool PedalSession::followChosenPedal()
{
    if (chosen.path.empty())
        return true;
    const std::vector<AttachedDevice> attached = device.link.attachedPedals();
    const PedalChoice::Following found = PedalChoice::follow(chosen, chosenSerialNumber, othersBeside, attached);
    // When the pedal is away, the old aim and neighbours stay and the result is still true, so the
    // caller goes on and its own attempt to connect reports the absence. Only ambiguity stops it.
    if (found.verdict == PedalChoice::Return::back)
        aimAt(found.pedal, attached);
    lostAmongOthers = found.verdict == PedalChoice::Return::ambiguous;
    return !lostAmongOthers;
}

ConnectionOutcome PedalSession::refuseToGuess()
{
    ConnectionOutcome outcome;
    outcome.linkResult = Status::transportFailure;
    statusLog.logNow(StatusLog::Prefix::spaced, "Two or more pedals could be the one that restarted.");
    statusLog.log(StatusLog::Prefix::spaced, "> None was opened: choose yours.");
    // Stored without adopt(), so the identity and the restart state stay as they were while
    // lastConnection() reports the failure.
    latestConnection = outcome;
    return outcome;
}

void PedalSession::beginOperation()
{
    // Plugged back in, the chosen pedal may be listed at another path.
    if (device.link.closedByFailure() && !followChosenPedal())
        return;
    // Not reached when the pedal cannot be told from another: the handle then stays closed rather
    // than being opened on a guess.
    device.link.openAgainAfterFailure();
}

ConnectionOutcome PedalSession::connect(ConnectionFlow::Trigger trigger)
{
    if (!followChosenPedal())
        return refuseToGuess();
    const ConnectionOutcome outcome = connection.connect(restart.expectedBootMode(), trigger, allPresets, firstPreset);
    // Must follow the connection, whose expected boot mode was read from the restart sequence that
    // adopt() now moves on.
    adopt(outcome);
    return outcome;
}

ConnectionOutcome PedalSession::identify()
{
    if (!followChosenPedal())
        return refuseToGuess();
    const ConnectionOutcome outcome = connection.identify(restart.expectedBootMode());
    adopt(outcome);
    return outcome;
}

void PedalSession::logBootloaderReady()
{
    connection.logBootloaderReady();
}

void PedalSession::adopt(const ConnectionOutcome& outcome)
{
    latestConnection = outcome;
    if (foundPedal(outcome.kind)) {
        pedalIdentity = outcome.info;
        // The information record tells the serial number in the bootloader
        // too, where the USB descriptor carries none.
        if (!chosen.path.empty())
            chosenSerialNumber.assign(pedalIdentity.serialNumber.data());
    }
    // Told of every outcome, failures included, so a failed reconnection also ends the
    // reconnecting state.
    restart.connected(outcome.kind);
}

Outcome PedalSession::readPreset(int preset, OnePresetImage& image)
{
    if (!PedalGeometry::isPreset(preset))
        return refusedPreset(preset);
    const Status read = device.presets.readOnePreset(preset, image);
    if (read == Status::ok)
        return Outcome::success();
    // Indexes count from 0 but the message counts from 1: a failure on index 4 reads "reading
    // preset 5".
    return Outcome::failure(read, "reading preset " + std::to_string(preset + 1));
}

Outcome PedalSession::checkPedalItself()
{
    if (!standInFile)
        return Outcome::success();
    statusLog.reporter().showInformation(standInFile->pedalOnlyRefusal);
    statusLog.logNow(StatusLog::Prefix::spaced, standInFile->pedalOnlyRefusal);
    return Outcome::failure(Status::refused, standInFile->pedalOnlyRefusal);
}

Outcome PedalSession::requestBootloader()
{
    if (const Outcome allowed = checkPedalItself(); !allowed.succeeded())
        return allowed;
    // Set before anything is sent, so the window's restartState() already shows the request while
    // the flow runs. The matching end call picks the wait or idle.
    restart.bootloaderRequestStarted();
    const Outcome sent = FirmwareUpdateFlow(device, statusLog).requestBootloader();
    restart.bootloaderRequestEnded(sent.succeeded());
    return sent;
}

Expected<PackageHeader> PedalSession::openPackage(const std::filesystem::path& package, FirmwareSource source)
{
    // A package that fails to open also drops the one opened before it, so a later update cannot
    // write a file the user has since tried to replace.
    Expected<PackageHeader> opened = PackageOpenFlow(device, statusLog).open(package, source);
    if (opened.succeeded())
        openedPackage = OpenedPackage { package, opened->info };
    else
        openedPackage.reset();
    return opened;
}

Outcome PedalSession::updateFirmware()
{
    if (!openedPackage)
        return Outcome::failure(Status::refused, "no firmware package opened");
    restart.programmingStarted();
    const Outcome programmed
        = FirmwareUpdateFlow(device, statusLog).updateFirmware(openedPackage->path, openedPackage->info);
    // Success leads to the wait for the application; failure returns the sequence to the
    // bootloader state, from which updateFirmware() can be called again with the same package.
    restart.programmingEnded(programmed.succeeded());
    return programmed.within("firmware update");
}

void PedalSession::cancelUpdate()
{
    FirmwareUpdateFlow(device, statusLog).cancelUpdate();
    restart.cancelled();
}

Outcome PedalSession::finishUpdate()
{
    // Works on the stored outcome and does not connect, so the reconnection after the update has
    // to come first.
    if (const Outcome connected = outcomeOf(latestConnection); !connected.succeeded())
        return connected;
    return FirmwareUpdateFlow(device, statusLog).confirmRestart(latestConnection.info).within("firmware update");
}

Outcome PedalSession::enterBootloader(RestartWaiter& waiter)
{
    ConnectionOutcome found = identify();
    if (const Outcome connected = outcomeOf(found); !connected.succeeded())
        return connected;
    // A pedal already in its bootloader skips the request and the wait.
    if (found.kind == ConnectionOutcome::Kind::application) {
        if (const Outcome requested = requestBootloader(); !requested.succeeded())
            return requested;
        found = reconnectAfterRestart(waiter);
        if (const Outcome connected = outcomeOf(found); !connected.succeeded())
            return connected;
    }
    // The second connection may succeed and yet find the application running; the state set by
    // adopt() tells the two apart.
    if (restart.state() != RestartState::inBootloader)
        return Outcome::failure(Status::wrongMode, "the pedal did not come back in its bootloader");
    logBootloaderReady();
    return Outcome::success();
}

ConnectionOutcome PedalSession::reconnectAfterRestart(RestartWaiter& waiter)
{
    // The wait is read before waitOver(), which leaves the waiting state; after it waitMs() would
    // give 0.
    waiter.wait(restart.waitMs());
    restart.waitOver();
    return identify();
}

ConnectionOutcome PedalSession::reconnectAfterFactoryReset(RestartWaiter& waiter)
{
    // The restart sequence plays no part in a factory reset, so the wait and the expected mode are
    // given here directly.
    waiter.wait(factoryResetRestartWaitMs);
    if (!followChosenPedal())
        return refuseToGuess();
    const ConnectionOutcome outcome = connection.identify(expectApplication);
    adopt(outcome);
    return outcome;
}

} // namespace calyra
