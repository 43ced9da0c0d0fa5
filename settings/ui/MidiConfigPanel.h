#pragma once

#include "device/DiagnosticSink.h"
#include "settings/MidiCcMap.h"
#include "settings/ui/ConfigPanelActions.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace calyra {

// The MIDI CC map of the pedal in six pages: each action, its CC number (typed
// into its label) and what the CC value means. Nothing is read from or
// written to the pedal yet.
class MidiConfigPanel : public juce::Component {
public:
    static constexpr int widthPx = 390;
    static constexpr int heightPx = 550;

    // Component ids: "page1" .. "page6" for the page buttons, "cc0" .. "cc95"
    // for the CC labels by action.
    static juce::String pageButtonId(int page);
    static juce::String ccLabelId(int actionIndex);

    explicit MidiConfigPanel(DiagnosticSink& diagnostics);

    // Called by "Cancel": the owner closes the panel.
    std::function<void()> onClose;

    // Shows page 0 to 5; any other number is a programming error, written to
    // the diagnostics.
    void showPage(int page);
    int currentPage() const { return page; }
    const MidiCcMap& ccMap() const { return map; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void buildPageButtons();
    void buildCcLabels();
    void takeTypedNumber(int actionIndex);

    DiagnosticSink& debugOutput;
    MidiCcMap map;
    int page = 0;
    std::array<juce::TextButton, 6> pageButtons;
    std::vector<std::unique_ptr<juce::Label>> ccLabels;
    ConfigPanelActions actions;
};

} // namespace calyra
