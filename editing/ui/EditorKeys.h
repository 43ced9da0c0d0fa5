#pragma once

#include "editing/EditingModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace calyra {

// The editor's keys, for the window to install on the component that holds
// the editors (addKeyListener): Ctrl+Z undoes the last edit of the record,
// Ctrl+Shift+Z and Ctrl+Y redo it, and the space bar without modifiers,
// once released, toggles between the edited and the latched value of band 1;
// the arrow keys move the selected band of the parametric EQ.
class EditorKeys : public juce::KeyListener {
public:
    explicit EditorKeys(EditingModel& model);

    bool keyPressed(const juce::KeyPress& key, juce::Component* origin) override;
    bool keyStateChanged(bool isKeyDown, juce::Component* origin) override;

private:
    bool nudgesBand(const juce::KeyPress& key);

    EditingModel& model;
    bool spacePressed = false;
};

}
