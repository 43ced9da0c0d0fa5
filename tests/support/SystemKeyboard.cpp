/*
 * Turns text into faked key presses and releases, one character at a time, letting the message
 * loop run after each key.
 */
#include "tests/support/SystemKeyboard.h"

#include <juce_events/juce_events.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace calyra::test {

SystemKeyboard::SystemKeyboard()
    : display(XOpenDisplay(nullptr))
{
}

SystemKeyboard::~SystemKeyboard()
{
    if (display != nullptr)
        XCloseDisplay(display);
}

void SystemKeyboard::type(const std::string& text)
{
    // Latin-1 key symbols equal their character codes, so 'a' is passed on as 0x61.
    for (const char character : text)
        tap(character == ' ' ? XK_space : static_cast<unsigned long>(static_cast<unsigned char>(character)));
}

void SystemKeyboard::tap(unsigned long keySymbol)
{
    if (display == nullptr)
        return;
    const KeyCode code = XKeysymToKeycode(display, keySymbol);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    // Xlib buffers requests; the flush sends both events before the loop below runs.
    XFlush(display);
    // The window reads its events on the message thread.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
}

} // namespace calyra::test
