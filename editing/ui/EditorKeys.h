#pragma once

#include "editing/EditingModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace calyra {

// The editor's keys, for the window to install on the component that holds
// the editors (addKeyListener): Ctrl+Z undoes the last edit of the record,
// Ctrl+Shift+Z and Ctrl+Y redo it, the space bar without modifiers, once
// released, toggles between the edited and the latched value of band 1,
// "C" switches the whole preset between the edits and the preset as the
// pedal stores it, Ctrl+S asks the owner to write the edits into the preset
// being edited, and the arrow keys move the selected band of the parametric
// EQ and the Page keys change its Q.
class EditorKeys : public juce::KeyListener {
public:
    explicit EditorKeys(EditingModel& model);

    // Ctrl+S: the owner writes the edits into the preset being edited.
    std::function<void()> onWriteEdited;

    bool keyPressed(const juce::KeyPress& key, juce::Component* origin) override;
    bool keyStateChanged(bool isKeyDown, juce::Component* origin) override;

private:
    bool nudgesBand(const juce::KeyPress& key);

    EditingModel& model;
    bool spacePressed = false;
};

} // namespace calyra
