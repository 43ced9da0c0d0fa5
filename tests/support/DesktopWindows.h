#pragma once

#if defined(__linux__)
#include <X11/Xlib.h>
#endif

namespace calyra::test {

// Lets a test program put windows on the desktop of a bare X server (Xvfb, no
// window manager). JUCE asks such a server for window-manager properties that
// do not exist there; a JUCE application ignores the errors this causes, but
// a test program is no JUCE application, so without this Xlib's default
// handler ends the program at the first window. Call once at the start of
// main; a test target calling it links X11::X11. Xlib's macros (None, Bool,
// Status...) clash with other headers, so include this one after all others,
// in the file that holds main.
inline void tolerateBareXServer()
{
#if defined(__linux__)
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
#endif
}

} // namespace calyra::test
