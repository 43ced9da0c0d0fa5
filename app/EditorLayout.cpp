/*
 * Copies the face's fixed rectangles into a new list at each call, so callers may change theirs
 * freely.
 */
#include "app/EditorLayout.h"

namespace calyra {

std::vector<juce::Rectangle<int>> EditorLayout::placesSideBySide()
{
    return { presetList, saveSwap, localPresets, eqEditorArea, optionsStrip, eqModeSelector, sectionButtons,
        prototypeChooser, globalConfigButton, midiConfigButton, undoButtons, storedCompareButton, statusLog,
        buttonRow };
}

} // namespace calyra
