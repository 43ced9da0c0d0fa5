#pragma once

#include "editing/EditingModel.h"
#include "editing/ui/ModelSubscription.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace calyra {

// The EQ-mode selector: "Parametric EQ", "Simple EQ", "Pultec EQ", "Simple
// EQ + Parametric EQ" and "Pultec EQ + Parametric EQ". A choice goes to the
// editing model; the selector shows the record's mode, also after a preset
// read, without writing it.
class EqModeSelector : public juce::Component {
public:
    static constexpr const char* componentId = "eqModeSelector";
    static constexpr const char* modeBoxId = "eqModeBox";
    static constexpr int modeBoxHeight = 28;

    explicit EqModeSelector(EditingModel& model);

    void resized() override;

private:
    void showMode();

    EditingModel& model;
    juce::ComboBox modeBox { modeBoxId };
    ModelSubscription subscription;
};

} // namespace calyra
