#pragma once

#include "editing/EditingModel.h"
#include "editing/ui/ModelSubscription.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace calyra {

// The simple EQ's model bar: seven connected buttons, one of which is on,
// "Tone F", "Tone M", "Tone V", "Bass Treble", "Tilt", "Wah" and "Scooped
// Tilt". A click goes to the editing model, which also says which button is
// shown on ("Wah" lights up but stores nothing).
class SimpleModelBar : public juce::Component {
public:
    static constexpr const char* componentId = "simpleModelBar";
    static constexpr int buttonHeight = 28;
    static constexpr int radioGroup = 300;
    static constexpr unsigned buttonCount = 7;

    explicit SimpleModelBar(EditingModel& model);
    ~SimpleModelBar() override;

    // Buttons 0..6 from left to right; component IDs "simpleModel" + its model code.
    static unsigned modelCode(unsigned position);
    static juce::String modelButtonId(unsigned modelCode);

    void resized() override;

private:
    void showChosenModel();

    EditingModel& model;
    std::array<std::unique_ptr<juce::TextButton>, buttonCount> buttons;
    ModelSubscription subscription;
};

} // namespace calyra
