#include "session/HotPlugRule.h"

namespace calyra {

HotPlugRule::Response HotPlugRule::respond(Change change, const WindowState& window)
{
    if (window.restartExpected)
        return Response::nothing;
    if (change == Change::left)
        return window.connected && !window.shownPedalAttached ? Response::showNotConnected : Response::nothing;
    if (window.operationRunning || (window.connected && window.shownPedalAttached))
        return Response::nothing;
    if (window.unwrittenEdits || window.onBackupFile)
        return Response::tellPedalBack;
    return Response::connect;
}

} // namespace calyra
