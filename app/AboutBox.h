#pragma once

#include "app/AboutBoxContent.h"
#include "window/ui/KeyboardFocusReturn.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

namespace calyra {

// The menu's "About": the program's version, the system it runs on (on
// Windows the supported releases) and where to find support, closed with its
// own "OK" button.
class AboutBox : private juce::Button::Listener {
public:
    explicit AboutBox(juce::Component& mainWindow);
    ~AboutBox() override;

    void show();

    juce::AlertWindow* box() { return window.get(); }
    AboutBoxContent& prompt() { return okPrompt; }

    // The box's words: the version, the system it runs on and where to find support.
    static juce::String message();

private:
    void buttonClicked(juce::Button* button) override;

    juce::Component& owner;
    AboutBoxContent okPrompt { *this };
    std::unique_ptr<juce::AlertWindow> window;
    std::optional<KeyboardFocusReturn> keyboard;
};

} // namespace calyra
