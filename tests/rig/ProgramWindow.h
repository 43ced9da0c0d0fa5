#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace calyra::test {

// Waits until `condition` holds, at most `limit`; false when it never did.
inline bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Another program's windows on the X display, seen and driven as a user
// does: the pointer moved and clicked and keys pressed through the XTEST
// extension, so the events reach the program as the X server sends a
// user's. Positions are taken in the content of the program's window.
class ProgramWindow {
public:
    ProgramWindow()
        : display(XOpenDisplay(nullptr))
    {
        // Another program's windows come and go while they are looked at: a
        // window gone between the list and the look is no fault of the test,
        // and Xlib's own handler would end the test program for it.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~ProgramWindow()
    {
        if (display != nullptr)
            XCloseDisplay(display);
    }
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    bool hasDisplay() const { return display != nullptr; }

    // The program's mapped top-level windows, named or not.
    std::vector<Window> shownWindows() const
    {
        std::vector<Window> shown;
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
            return shown;
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable
                && attributes.override_redirect == False)
                shown.push_back(children[i]);
        }
        XFree(children);
        return shown;
    }

    // The shown window titled `title`.
    std::optional<Window> titled(const std::string& title) const
    {
        // The name as its bytes: the window's framework gives it as UTF-8,
        // which XFetchName does not return.
        for (Window window : shownWindows()) {
            XTextProperty name {};
            const bool matches = XGetWMName(display, window, &name) != 0 && name.value != nullptr
                && title == std::string(reinterpret_cast<const char*>(name.value), name.nitems);
            if (name.value != nullptr)
                XFree(name.value);
            if (matches)
                return window;
        }
        return std::nullopt;
    }

    // Another shown window than `main`: a question the program asks.
    std::optional<Window> besides(Window main) const
    {
        for (Window window : shownWindows())
            if (window != main)
                return window;
        return std::nullopt;
    }

    struct Size {
        int width;
        int height;
    };
    Size size(Window window) const
    {
        XWindowAttributes attributes;
        XGetWindowAttributes(display, window, &attributes);
        return { attributes.width, attributes.height };
    }

    // Clicks the left button at `x`, `y` of the content of `window`, whose
    // content is `contentHeight` pixels high under the window's own title
    // bar (the window's whole height when it has none); the pointer then
    // leaves the window, so that no tooltip stays.
    void click(Window window, int x, int y, int contentHeight) const
    {
        int screenX = 0;
        int screenY = 0;
        Window child = 0;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &screenX, &screenY, &child);
        const int titleBarHeight = size(window).height - contentHeight;
        XTestFakeMotionEvent(display, -1, screenX + x, screenY + titleBarHeight + y, CurrentTime);
        XSync(display, False);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XTestFakeMotionEvent(display, -1, 0, 0, CurrentTime);
        XSync(display, False);
    }

    void pressKey(KeySym key) const
    {
        const KeyCode code = XKeysymToKeycode(display, key);
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XSync(display, False);
    }

private:
    Display* display;
};

} // namespace calyra::test
