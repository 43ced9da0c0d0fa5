#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <X11/Xlib.h>

namespace {

// A window manager makes the atoms of its protocols; a bare test X server has
// none, and JUCE then fails on the file dialog's top-level window. This
// connection interns them as a window manager would, and stays open: the
// server forgets its atoms when its last client leaves.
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

private:
    Display* display;
};

} // namespace

int main(int argc, char** argv)
{
    const WindowManagerAtoms windowManagerAtoms;
    juce::ScopedJuceInitialiser_GUI gui;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
