#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace calyra {

// Keeps the program running while a modal window (the progress window of a
// device operation) is up: quitting then would cut a firmware update short.
class QuitGuard {
public:
    // Quits through `quit` unless `mainWindow` is blocked by a modal window;
    // then shows the "Go back" box, centred on it, instead, or brings an open
    // question forward. True when `quit` was called.
    static bool requestQuit(juce::Component& mainWindow, const std::function<void()>& quit);

    static juce::MessageBoxOptions refusalBox();
};

} // namespace calyra
