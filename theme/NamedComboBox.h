#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace calyra {

// A combo box that a screen reader names by its title (setTitle: "Local
// presets") rather than by the item it shows, which is nothing at all until
// the user chooses one; the item chosen is its value.
class NamedComboBox : public juce::ComboBox {
public:
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
};

} // namespace calyra
