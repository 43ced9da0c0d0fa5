#pragma once

#include "editing/EditingModel.h"
#include "editing/ui/ModelSubscription.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace calyra {

// "Undo" and "Redo" side by side, beside the keys that do the same (Ctrl+Z,
// Ctrl+Shift+Z or Ctrl+Y). Each is enabled while there is a step to take and
// names that step in its tooltip ("Undo: band 2 gain").
class UndoButtons : public juce::Component {
public:
    static constexpr const char* componentId = "undoButtons";
    static constexpr const char* undoButtonId = "undoButton";
    static constexpr const char* redoButtonId = "redoButton";
    static constexpr int gapPx = 6;

    explicit UndoButtons(EditingModel& model);

    void resized() override;

private:
    void showSteps();

    EditingModel& model;
    juce::TextButton undoButton { "Undo" };
    juce::TextButton redoButton { "Redo" };
    ModelSubscription subscription;
};

} // namespace calyra
