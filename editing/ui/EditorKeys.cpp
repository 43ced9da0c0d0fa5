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

} // namespace

EditorKeys::EditorKeys(EditingModel& editingModel)
    : model(editingModel)
{
}

bool EditorKeys::keyPressed(const juce::KeyPress& key, juce::Component*)
{
    if (isKey(key, 'z', command)) {
        model.record().undo();
        return true;
    }
    if (isKey(key, 'z', commandShift) || isKey(key, 'y', command)) {
        model.record().redo();
        return true;
    }
    if (isKey(key, 's', command) && onWriteEdited) {
        onWriteEdited();
        return true;
    }
    if (nudgesBand(key))
        return true;
    if (isKey(key, 'c', juce::ModifierKeys())) {
        model.record().toggleStoredCompare();
        return true;
    }
    if (key == juce::KeyPress(juce::KeyPress::spaceKey)) {
        spacePressed = true;
        return true;
    }
    return false;
}

// The arrow keys move the selected band: left and right a semitone, up and
// down a decibel; Page Up narrows it a step of Q, Page Down widens it.
bool EditorKeys::nudgesBand(const juce::KeyPress& key)
{
    if (key.getModifiers().withoutMouseButtons() != juce::ModifierKeys())
        return false;
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::leftKey)
        return model.bands().nudgeSelectedBand(-1, 0);
    if (code == juce::KeyPress::rightKey)
        return model.bands().nudgeSelectedBand(1, 0);
    if (code == juce::KeyPress::upKey)
        return model.bands().nudgeSelectedBand(0, 1);
    if (code == juce::KeyPress::downKey)
        return model.bands().nudgeSelectedBand(0, -1);
    if (code == juce::KeyPress::pageUpKey)
        return model.bands().stepSelectedBandQ(1);
    if (code == juce::KeyPress::pageDownKey)
        return model.bands().stepSelectedBandQ(-1);
    return false;
}

// The compare toggles when the space bar has been let go, once however long
// it was held.
bool EditorKeys::keyStateChanged(bool isKeyDown, juce::Component*)
{
    if (isKeyDown || !spacePressed)
        return false;
    spacePressed = false;
    model.latch().toggleCompare();
    return true;
}

} // namespace calyra
