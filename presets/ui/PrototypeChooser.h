#pragma once

#include "theme/NamedComboBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>

namespace calyra {

// Offers the EQ prototypes of the pedal's library by name. The prototypes'
// values live in the pedal, not in this program, so choosing one only tells
// the status log what was chosen.
class PrototypeChooser : public juce::Component {
public:
    static constexpr const char* placeholderText = "Choose EQ prototypes ...";
    static constexpr const char* comboBoxId = "prototypes";

    PrototypeChooser();
    ~PrototypeChooser() override;

    // A status-log message, without its time stamp.
    std::function<void(const std::string&)> onLogLine;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    NamedComboBox comboBox;
};

} // namespace calyra
