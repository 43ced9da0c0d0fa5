#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace calyra {

// The About box's own content: the "OK" button that closes it. The box has no
// buttons of its own, so the button must lie inside this component to be
// reachable.
class AboutBoxContent : public juce::Component {
public:
    static constexpr int heightPx = 100;

    explicit AboutBoxContent(juce::Button::Listener& listener);

    juce::TextButton& okButton() { return ok; }

private:
    juce::TextButton ok { "OK" };
};

} // namespace calyra
