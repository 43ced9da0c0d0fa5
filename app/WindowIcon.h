#pragma once

#include <juce_graphics/juce_graphics.h>

namespace calyra {

// The program's icon as the desktop shows it beside the window: the desktop
// entry's SVG, drawn at the largest size the icon theme holds.
class WindowIcon {
public:
    static constexpr int sizePx = 256;

    static juce::Image image();
};

} // namespace calyra
