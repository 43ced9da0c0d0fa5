#pragma once

#include "device/DeviceInfo.h"
#include "device/Pedal.h"
#include "report/StatusLog.h"

namespace calyra {

// Which mode the pedal is expected in; decides the order of the two
// information queries.
enum BootModeFlag : int {
    expectBootloader = 'n',
    expectApplication = 'm',
};

// What a connection found.
struct ConnectionOutcome {
    enum class Kind { notFound, cannotOpen, unresponsive, bootloader, application, presetReadFailed };

    Kind kind = Kind::notFound;
    DeviceInfo info;
    // What stood behind a failure: a transport failure or a persisting data error.
    Status linkResult = Status::ok;
    // In the application: the presets whose title could not be read. The
    // presets are shown all the same, these titles marked, and the outcome
    // carries the data error.
    UnreadTitles unreadTitles;
};

// Finding, identifying and reading the pedal, with every outcome in the
// status log. The window adds what it shows (the update panel, the preset
// list); the command-line tool prints the same lines.
class ConnectionFlow {
public:
    // The "Connect" button writes the application lines with a space before the
    // colon; the start-up connection and the automatic reconnections without.
    enum class Trigger { button, automatic };

    ConnectionFlow(Pedal& pedal, StatusLog& log);

    // hid_init, open, identify; in the application, reads all presets into
    // `presets` and preset 0 again into `firstPreset`.
    ConnectionOutcome connect(int bootModeFlag, Trigger trigger, ReadAllImage& presets, OnePresetImage& firstPreset);
    // The identifying steps alone (no preset read): not found, cannot open,
    // unresponsive, or the mode the pedal runs.
    ConnectionOutcome identify(int bootModeFlag);
    // The lines of a connection that found the pedal in its bootloader.
    void logBootloaderReady();
    // Reads all presets; on failure reports it and returns false. A read whose
    // only failures were titles succeeds, with those titles marked
    // "<unread title>" in `presets`.
    bool loadPresetsFromPedal(ReadAllImage& presets, OnePresetImage& firstPreset);

    // The information queries alone, on the pedal already open, with no line
    // in the status log: ok when one was answered.
    Status queryInformation(int bootModeFlag, DeviceInfo& info);

private:
    void markUnreadTitles(ReadAllImage& presets) const;
    // The connection lines, one line naming each unread title, and the status word.
    void reportUnreadTitles(StatusLog::Prefix prefix);

    Status lastPresetReadResult = Status::ok;
    UnreadTitles lastUnreadTitles;

    Pedal& pedal;
    StatusLog& log;
};

} // namespace calyra
