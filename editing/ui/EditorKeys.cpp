#include "editing/ui/EditorKeys.h"

namespace calyra {

namespace {

const juce::ModifierKeys command { juce::ModifierKeys::commandModifier };
const juce::ModifierKeys commandShift { juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier };

bool isKey(const juce::KeyPress& key, int keyCode, juce::ModifierKeys modifiers)
{
    return key.getModifiers().withoutMouseButtons() == modifiers
           && juce::CharacterFunctions::toLowerCase(static_cast<juce::juce_wchar>(key.getKeyCode()))
                  == static_cast<juce::juce_wchar>(keyCode);
}

}

EditorKeys::EditorKeys(EditingModel& editingModel)
    : model(editingModel)
{
}

bool EditorKeys::keyPressed(const juce::KeyPress& key, juce::Component*)
{
    if (isKey(key, 'z', command)) {
        model.undo();
        return true;
    }
    if (isKey(key, 'z', commandShift) || isKey(key, 'y', command)) {
        model.redo();
        return true;
    }
    if (isKey(key, 's', command) && onWriteEdited) {
        onWriteEdited();
        return true;
    }
    if (key == juce::KeyPress(juce::KeyPress::spaceKey)) {
        spacePressed = true;
        return true;
    }
    return false;
}

// The compare toggles when the space bar has been let go, once however long
// it was held.
bool EditorKeys::keyStateChanged(bool isKeyDown, juce::Component*)
{
    if (isKeyDown || !spacePressed)
        return false;
    spacePressed = false;
    model.toggleCompare();
    return true;
}

}
