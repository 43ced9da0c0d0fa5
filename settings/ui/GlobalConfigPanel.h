#pragma once

#include "settings/GlobalConfigRules.h"
#include "settings/GlobalConfigTexts.h"
#include "settings/ui/ConfigPanelActions.h"
#include "theme/NamedComboBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace calyra {

// The pedal's global settings in two pages: page 1 the sections (preset
// access, routing, power-up, favourite preset, MIDI), page 2 the AUX switch
// functions. Nothing is read from or written to the pedal yet.
class GlobalConfigPanel : public juce::Component {
public:
    static constexpr int widthPx = 390;
    static constexpr int heightPx = 550;

    static constexpr const char* auxInputId = "auxInput";
    static constexpr const char* functionDescriptionId = "functionDescription";
    static constexpr const char* favoritePresetId = "favoritePreset";
    static constexpr const char* topPageId = "topPage";
    static constexpr const char* killDryId = "killDry";
    static constexpr const char* testId = "test";
    // "switchFunction1" .. "switchFunction3", "section1" .. "section7",
    // "page1" and "page2".
    static juce::String switchFunctionId(int switchIndex);
    static juce::String sectionId(int section);
    static juce::String pageButtonId(int page);

    GlobalConfigPanel();

    // Called by "Cancel": the owner closes the panel.
    std::function<void()> onClose;

    // Page 1 or 2.
    void showPage(int page);
    int currentPage() const { return page; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void buildChoices();
    void buildToggles();
    void buildCaptions();
    void applyRules();
    void paintPageOne(juce::Graphics& g);
    void paintPageTwo(juce::Graphics& g);

    GlobalConfigRules rules;
    int page = 1;

    NamedComboBox auxInput;
    std::array<NamedComboBox, 3> switchFunctions;
    juce::Label functionDescription;
    NamedComboBox favoritePreset;
    NamedComboBox topPage;
    juce::ToggleButton killDry { "Dry-signal permanently killed-off" };
    juce::ToggleButton footswitchPreset { "Preset" };
    juce::ToggleButton footswitchTapTempo { "Tap tempo" };
    juce::ToggleButton tapOutOpened { "Normally-Opened" };
    juce::ToggleButton tapOutClosed { "Normally-Closed" };
    juce::ToggleButton tempoLedDisabled { "Disabled" };
    juce::ToggleButton tempoLedEnabled { "Enabled" };
    juce::ToggleButton midiTipActive { "Tip active" };
    juce::ToggleButton midiRingActive { "Ring active" };
    std::array<NamedComboBox, globalConfigTexts::sectionCount> sections;
    juce::TextButton pageOneButton { "Page 1" };
    juce::TextButton pageTwoButton { "Page 2" };
    juce::TextButton testButton { "Test" };
    std::vector<std::unique_ptr<juce::Label>> captions;
    ConfigPanelActions actions;
};

} // namespace calyra
