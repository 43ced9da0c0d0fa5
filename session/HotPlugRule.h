#pragma once

namespace calyra {

// What the window does when a pedal is plugged in or pulled out: the header
// never shows a pedal that is gone, and a pedal that comes back is connected
// to at once, unless that would throw away what the user is working on.
class HotPlugRule {
public:
    enum class Change { arrived, left };

    struct WindowState {
        // The header shows a pedal's serial number.
        bool connected = false;
        // That pedal is among those attached now.
        bool shownPedalAttached = false;
        // A job, a progress window or a restart wait is under way: the job
        // tells a pedal that left as its own failure.
        bool operationRunning = false;
        // An update or a factory reset restarts the pedal: its leaving and
        // coming back are the operation's own.
        bool restartExpected = false;
        // The editors hold edits not yet written into the pedal.
        bool unwrittenEdits = false;
        // The window works on a backup file in the pedal's place.
        bool onBackupFile = false;
    };

    enum class Response {
        nothing,
        // The header says the pedal is not connected.
        showNotConnected,
        connect,
        // The log says the pedal is back; "Connect" asks as ever.
        tellPedalBack,
    };

    static Response respond(Change change, const WindowState& window);
};

} // namespace calyra
