#pragma once

#include <optional>
#include <string>

namespace calyra::platform {

// What the system's graphics layer answered when asked for the display
// adapters that the window is drawn through (DXGI on Windows). The window
// library asks the same question when it opens a window and cannot carry on
// without an answer, so the program asks first and says why it stops.
struct DisplayAdapterProbe {
    bool graphicsAvailable = true;
    long graphicsErrorCode = 0;
    int adapterCount = 1;
};

// The answer on this system; on systems that draw without DXGI it is always
// a usable one.
DisplayAdapterProbe probeDisplayAdapters();

// What the user is told before the program gives up on a display it cannot
// draw on; empty when the window can be drawn.
std::optional<std::string> displayRefusal(const DisplayAdapterProbe& probe);

} // namespace calyra::platform
