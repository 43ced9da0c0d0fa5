#pragma once

#include <X11/Xlib.h>

#include <initializer_list>

namespace calyra::test {

// A window manager makes the atoms of its protocols; a bare test X server has
// none, and JUCE then fails when it opens a top-level window. This connection
// interns them as a window manager would, and stays open: the server forgets
// its atoms when its last client leaves. Link X11 to use it, and include this
// header after every other: Xlib's macros (None, Bool...) break other headers.
class WindowManagerAtoms {
public:
    WindowManagerAtoms()
        : display(XOpenDisplay(nullptr))
    {
        if (display == nullptr)
            return;
        for (const char* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                 "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
            XInternAtom(display, name, False);
    }
    ~WindowManagerAtoms()
    {
        if (display != nullptr)
            XCloseDisplay(display);
    }
    WindowManagerAtoms(const WindowManagerAtoms&) = delete;
    WindowManagerAtoms& operator=(const WindowManagerAtoms&) = delete;

private:
    Display* display;
};

} // namespace calyra::test
