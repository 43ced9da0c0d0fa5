#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace calyra {

// A band's filter-type chooser that takes the arrow and Page keys only when
// the user chose it on purpose: with a click on it or with Tab. The keyboard
// focus that lands on it by way of another control (a click on a band handle
// or on the plot passes it on) leaves those keys to the editor, which moves
// the band the hand is on.
class BandTypeBox : public juce::ComboBox {
public:
    explicit BandTypeBox(const juce::String& name);

    bool keyPressed(const juce::KeyPress& key) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void focusGained(FocusChangeType cause) override;
    void focusLost(FocusChangeType cause) override;

private:
    bool chosenOnPurpose = false;
};

} // namespace calyra
