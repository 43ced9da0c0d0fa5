#pragma once

#include "theme/RebootBubbleTheme.h"

#include <juce_gui_extra/juce_gui_extra.h>

namespace calyra {

// "Pedal rebooting...": shown over the status log and buttons while the
// window waits for the pedal to restart.
class RebootBubble : public juce::BubbleMessageComponent {
public:
    RebootBubble();
    ~RebootBubble() override;

    void showFor(int durationMs);

private:
    calyra::RebootBubbleTheme theme;
    juce::AttributedString text;
};

} // namespace calyra
