#pragma once

#include <optional>
#include <string>

namespace calyra::platform {

// What the system's graphics layer answered when asked for what the window is
// drawn through: the display adapters (DXGI on Windows), the display server
// (X11 elsewhere). The window library asks the same question when it opens a
// window and cannot carry on without an answer, so the program asks first and
// says why it stops.
struct DisplayAdapterProbe {
    bool graphicsAvailable = true;
    long graphicsErrorCode = 0;
    int adapterCount = 1;
};

// Where the window is drawn through a display server (X11): whether the
// display named answered, and its name ("" when none is named).
struct DisplayServerProbe {
    bool answered = true;
    std::string displayName;
};

// The answers on this system; on systems that draw without DXGI the adapters'
// is always a usable one, and so is the display server's where there is none.
DisplayAdapterProbe probeDisplayAdapters();
DisplayServerProbe probeDisplayServer();

// What the user is told before the program gives up on a display it cannot
// draw on; empty when the window can be drawn.
std::optional<std::string> displayRefusal(const DisplayAdapterProbe& probe);
// The same where no display server answers; there is then no display to show
// the words on, so they go to standard error alone.
std::optional<std::string> displayServerRefusal(const DisplayServerProbe& probe);

} // namespace calyra::platform
