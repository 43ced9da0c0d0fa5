#pragma once

#include "theme/ModifiedBubbleTheme.h"

#include <juce_gui_extra/juce_gui_extra.h>

// "Pedal rebooting...": shown over the status log and buttons while the
// window waits for the pedal to restart.
class RebootBubble : public juce::BubbleMessageComponent {
public:
    RebootBubble();
    ~RebootBubble() override;

    void showFor(int durationMs);

private:
    calyra::ModifiedBubbleTheme theme;
    juce::AttributedString text;
};
