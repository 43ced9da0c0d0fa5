#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace calyra {

// Where everything sits in the editor face of the window, in window pixels.
// The preset panels, EQ pages, options strip and configuration panels keep
// the places the window has always given them; the selectors, buttons and
// status log fill the free rows above the EQ pages and below the strip, so
// nothing overlaps and the face (with a title bar) fits a 1366 x 768 screen.
struct EditorLayout {
    static constexpr int widthPx = 1100;
    static constexpr int heightPx = 710;

    // The preset column on the left.
    static inline const juce::Rectangle<int> presetList { 12, 99, 270, 332 };
    static inline const juce::Rectangle<int> saveSwap { 12, 441, 270, 172 };
    static inline const juce::Rectangle<int> localPresets { 12, 623, 270, 74 };

    // The EQ pages: plotters with their bars, the band knobs to the right.
    static inline const juce::Rectangle<int> eqEditorArea { 292, 137, 785, 294 };
    static inline const juce::Rectangle<int> optionsStrip { 292, 441, 787, 174 };

    // The row above the EQ pages.
    static inline const juce::Rectangle<int> eqModeSelector { 292, 99, 260, 28 };
    static inline const juce::Rectangle<int> sectionButtons { 562, 99, 272, 28 };
    static inline const juce::Rectangle<int> prototypeChooser { 844, 99, 233, 28 };

    // The row under the header.
    static inline const juce::Rectangle<int> globalConfigButton { 292, 65, 170, 28 };
    static inline const juce::Rectangle<int> midiConfigButton { 472, 65, 170, 28 };
    static inline const juce::Rectangle<int> undoButtons { 652, 65, 170, 28 };
    static inline const juce::Rectangle<int> storedCompareButton { 832, 65, 170, 28 };

    // The window's own status log and buttons, below the strip's frame.
    static inline const juce::Rectangle<int> statusLog { 292, 648, 549, 50 };
    static constexpr juce::Point<int> firstButton { 851, 648 };
    // What "Connect" and "Menu" may take, side by side from firstButton.
    static inline const juce::Rectangle<int> buttonRow { 851, 648, 226, 28 };

    // The configuration panels open over the top-left of the face.
    static inline const juce::Rectangle<int> configPanel { 0, 0, 390, 550 };

    // Every place of the face but the configuration panels, which cover the
    // rest while they are open.
    static std::vector<juce::Rectangle<int>> placesSideBySide();
};

} // namespace calyra
