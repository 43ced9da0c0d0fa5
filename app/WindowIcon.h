#pragma once

#include <juce_graphics/juce_graphics.h>

namespace calyra {

// The program's icon as the desktop shows it beside the window: the desktop
// entry's SVG, drawn at the size a task switcher shows. A dock that matches
// the window to its launcher draws the theme's icon at any size instead; the
// window's own copy travels to the display pixel by pixel at every start, so
// it is not the theme's largest.
class WindowIcon {
public:
    static constexpr int sizePx = 128;

    static juce::Image image();
};

} // namespace calyra
