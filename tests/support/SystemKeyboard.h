#pragma once

#include <string>

struct _XDisplay;

namespace calyra::test {

// Keys typed on the display's own keyboard, through the X server: they go
// where the system's keyboard focus is, as a user's keys do, not into a
// window the test chooses. Needs an X server with the XTEST extension (Xvfb
// has it); a test program using it compiles SystemKeyboard.cpp and links
// X11::X11 and X11::Xtst.
class SystemKeyboard {
public:
    SystemKeyboard();
    ~SystemKeyboard();
    SystemKeyboard(const SystemKeyboard&) = delete;
    SystemKeyboard& operator=(const SystemKeyboard&) = delete;

    bool available() const { return display != nullptr; }

    // Lower-case letters, digits and spaces, one key after another.
    void type(const std::string& text);

private:
    void tap(unsigned long keySymbol);

    _XDisplay* display;
};

} // namespace calyra::test
