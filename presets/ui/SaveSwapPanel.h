#pragma once

#include "presets/SaveSwapModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace calyra {

// The save and swap panel under the preset list: the save destination and
// "Write", and the swap's "Src", "Dest" and "Execute". It shows its
// SaveSwapModel; picking a preset goes through the model's preset-chosen
// callback, which the owner installs.
class SaveSwapPanel : public juce::Component, private juce::Button::Listener {
public:
    // Component ids, for the owner and tests.
    static constexpr const char* destinationButtonId = "saveDestination";
    static constexpr const char* writeButtonId = "write";
    static constexpr const char* sourceButtonId = "swapSource";
    static constexpr const char* swapDestinationButtonId = "swapDestination";
    static constexpr const char* executeButtonId = "execute";
    static juce::String pageButtonId(int page) { return "savePage" + juce::String(page); }
    static juce::String presetButtonId(int slot) { return "savePreset" + juce::String(slot); }

    SaveSwapPanel();
    ~SaveSwapPanel() override;

    SaveSwapModel& model() { return saveSwap; }

    // "Write": the owner writes the edited record and the current title to
    // the selected preset.
    std::function<void()> onWrite;
    // "Execute": the owner exchanges the two presets on the pedal.
    std::function<void(int source, int destination)> onSwap;

    // The window's background was clicked: back to the five main buttons.
    void showMainButtons();
    // Shows the model as it is now.
    void refresh();

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void buttonClicked(juce::Button* button) override;
    std::array<juce::Button*, 5> mainButtons();

    SaveSwapModel saveSwap;
    juce::TextButton destinationButton;
    juce::TextButton writeButton { "Write" };
    juce::TextButton sourceButton;
    juce::TextButton swapDestinationButton;
    juce::TextButton executeButton { "Execute" };
    std::array<juce::TextButton, SaveSwapModel::buttonCount> pageButtons;
    std::array<juce::TextButton, SaveSwapModel::buttonCount> presetButtons;
};

} // namespace calyra
