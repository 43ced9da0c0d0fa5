#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace calyra {

// The action buttons along the bottom of a configuration panel: "Revert to
// default", "Save config" and "Cancel". "Cancel" closes the panel. The pedal's
// settings cannot be read or written by this program yet, so the other two
// are shown disabled and say why.
class ConfigPanelActions {
public:
    static constexpr const char* revertId = "revertToDefault";
    static constexpr const char* saveId = "saveConfig";
    static constexpr const char* cancelId = "cancel";
    static constexpr const char* unavailableTooltip
        = "The pedal's settings cannot be read or written by this program yet.";

    explicit ConfigPanelActions(std::function<void()> close);

    // Adds the buttons to `panel`, visible.
    void addTo(juce::Component& panel);
    void show();
    void layOut();

    // A further button that cannot work yet, disabled with the same tooltip.
    static void makeUnavailable(juce::Button& button);

private:
    juce::TextButton revertButton { "Revert to default" };
    juce::TextButton saveButton { "Save config" };
    juce::TextButton cancelButton { "Cancel" };
};

} // namespace calyra
