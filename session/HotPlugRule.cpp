#include "session/HotPlugRule.h"

namespace calyra {

HotPlugRule::Response HotPlugRule::respond(Change change, const WindowState& window)
{
    // An operation under way meets the pedal's leaving as a failure of its
    // own, and its restarts are its own: the window is left to it.
    if (window.restartExpected || window.operationRunning)
        return Response::nothing;
    if (change == Change::left)
        return window.connected && !window.shownPedalAttached ? Response::showNotConnected : Response::nothing;
    if (window.connected && window.shownPedalAttached)
        return Response::nothing;
    if (window.unwrittenEdits || window.onBackupFile)
        return Response::tellPedalBack;
    return Response::connect;
}

} // namespace calyra
