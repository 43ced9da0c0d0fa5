#pragma once

#include "editing/EditingModel.h"
#include "editing/ui/ModelSubscription.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace calyra {

// The whole-preset compare, beside the key that does the same ("C"): a click
// shows the preset as the pedal stores it in the curves, knobs and
// read-outs, the next click the edits again. It is lit while the stored
// preset is shown, and disabled, saying why, while there is nothing to
// compare with.
class StoredCompareButton : public juce::TextButton {
public:
    static constexpr const char* componentId = "storedCompareButton";
    static constexpr const char* compareText = "Compare with pedal";
    static constexpr const char* backText = "Back to the edits";

    explicit StoredCompareButton(EditingModel& model);

private:
    void showState();

    EditingModel& model;
    ModelSubscription subscription;
};

} // namespace calyra
