#pragma once

#include "device/Pedal.h"
#include "flows/ConnectionFlow.h"
#include "flows/PackageOpenFlow.h"
#include "report/FlowReporter.h"
#include "report/LogClock.h"
#include "report/StatusLog.h"
#include "result/Outcome.h"
#include "session/PedalChoice.h"
#include "session/RestartSequence.h"
#include "session/RestartWaiter.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace calyra {

// The program's one conversation with the pedal, without a window: the link,
// the pedal as last identified, the presets read at connection, the opened
// firmware package and the restart sequence of an update. The window starts
// its steps on its worker and timer; the command line runs them in a row.
// Both hear what happens through the FlowReporter they hand in.
class PedalSession {
public:
    struct Services {
        Transport& transport;
        DiagnosticSink& diagnostics;
        FlowReporter& reporter;
        const LogClock& clock;
    };

    // A backup file in the pedal's place: its name, shown where the pedal's
    // serial number goes, the words that refuse what only the pedal itself
    // can do, and the file, beside which its history is kept.
    struct StandIn {
        std::string fileName;
        std::string pedalOnlyRefusal;
        std::filesystem::path file;
    };

    explicit PedalSession(Services services);

    void standIn(StandIn file) { standInFile = std::move(file); }
    const std::optional<StandIn>& standIn() const { return standInFile; }
    // Firmware update, library update and factory reset ask this first: with
    // a backup file in the pedal's place they are refused (Status::refused)
    // in a box and the status log before anything is sent.
    Outcome checkPedalItself();

    // The pedals attached, as the USB stack lists them.
    std::vector<AttachedDevice> attachedPedals() { return device.link.attachedPedals(); }
    // Chooses the pedal to talk to among those attached, by serial number or
    // device path (`wanted`; empty names none), and aims every later
    // connection at it. With one pedal attached and none named, that one;
    // with none chosen, a connection opens the first pedal listed.
    PedalChoice::Choosing choosePedal(const std::string& wanted);
    // One attached pedal as it answered the information queries.
    struct SurveyedPedal {
        AttachedDevice device;
        bool answered = false;
        DeviceInfo info;
    };
    // Opens each attached pedal in turn and asks who it is, with no line in
    // the status log; the connection's aim is left as it was.
    std::vector<SurveyedPedal> surveyPedals();
    // The pedal chosen, as last seen; empty path when none was.
    const AttachedDevice& chosenPedal() const { return chosen; }
    // True when the pedal chosen, or with none chosen any pedal, is attached
    // now, be it after a restart at another path.
    bool chosenPedalAttached();
    // True when the chosen pedal restarted and two or more pedals could be
    // it: no connection opens any of them until one is chosen again.
    bool mustChooseAgain() const { return lostAmongOthers; }

    Pedal& pedal() { return device; }
    // Each operation the user starts begins here: a handle that a transport
    // failure closed (a cable pulled out and plugged back in) is opened again
    // first, so the operation meets the pedal as it is attached now.
    void beginOperation();
    StatusLog& log() { return statusLog; }

    // Connecting: identifies the pedal and, when it runs its application,
    // reads all presets. A connection that finds the pedal keeps its identity.
    ConnectionOutcome connect(ConnectionFlow::Trigger trigger);
    // Identifies the pedal without reading its presets.
    ConnectionOutcome identify();
    // The lines of a connection that found the pedal in its bootloader.
    void logBootloaderReady();

    const DeviceInfo& identity() const { return pedalIdentity; }
    const ConnectionOutcome& lastConnection() const { return latestConnection; }
    int expectedBootMode() const { return restart.expectedBootMode(); }
    const ReadAllImage& presetsRead() const { return allPresets; }
    // Preset 0 as the connection read it a second time, after all presets.
    const OnePresetImage& firstPresetRead() const { return firstPreset; }

    // Reads one preset; the index is 0 to the last.
    Outcome readPreset(int preset, OnePresetImage& image);

    // The steps of the restart sequence (job and completion codes of the
    // window name the same steps).
    RestartState restartState() const { return restart.state(); }
    int restartWaitMs() const { return restart.waitMs(); }
    Outcome requestBootloader();
    void restartWaitOver() { restart.waitOver(); }
    // Opens and checks a package; a good one is kept for the update.
    Expected<PackageHeader> openPackage(const std::filesystem::path& package, FirmwareSource source);
    // The package the update would write; empty without one.
    std::filesystem::path packageFile() const { return openedPackage ? openedPackage->path : std::filesystem::path(); }
    // Its layout and version; all zero without one.
    FirmwarePackageInfo packageInfo() const { return openedPackage ? openedPackage->info : FirmwarePackageInfo(); }
    Outcome updateFirmware();
    void cancelUpdate();
    // After the restart that ends an update, once connected again: ok when
    // the pedal runs its application; the connection's failure, or wrongMode
    // when the pedal is still in its bootloader, each told to the user.
    Outcome finishUpdate();

    // The command line's whole sequences, each step after the other.
    // Connects and, when the pedal runs its application, asks for its
    // bootloader, waits and connects again.
    Outcome enterBootloader(RestartWaiter& waiter);
    // Waits out the restart the sequence expects, then connects again.
    ConnectionOutcome reconnectAfterRestart(RestartWaiter& waiter);
    // Waits while the pedal restarts with its factory presets, then connects again.
    ConnectionOutcome reconnectAfterFactoryReset(RestartWaiter& waiter);

private:
    struct OpenedPackage {
        std::filesystem::path path;
        FirmwarePackageInfo info;
    };

    void adopt(const ConnectionOutcome& outcome);
    void aimAt(const AttachedDevice& pedal, const std::vector<AttachedDevice>& attached);
    // Before each connection: finds the chosen pedal again where a restart
    // or a replug put it; false when it cannot be told apart from another.
    bool followChosenPedal();
    ConnectionOutcome refuseToGuess();

    Pedal device;
    StatusLog statusLog;
    ConnectionFlow connection;
    RestartSequence restart;
    DeviceInfo pedalIdentity;
    ConnectionOutcome latestConnection;
    ReadAllImage allPresets {};
    OnePresetImage firstPreset {};
    std::optional<OpenedPackage> openedPackage;
    std::optional<StandIn> standInFile;
    AttachedDevice chosen;
    std::string chosenSerialNumber;
    std::vector<AttachedDevice> othersBeside;
    bool lostAmongOthers = false;
};

// The status behind what a connection found: ok when the pedal answered.
Outcome outcomeOf(const ConnectionOutcome& connection);

} // namespace calyra
