#pragma once

#include "app/EditorWiring.h"
#include "app/QuestionBox.h"
#include "device/DiagnosticSink.h"
#include "editing/EditingModel.h"
#include "editing/ui/EditorKeys.h"
#include "editing/ui/EqEditorArea.h"
#include "editing/ui/EqModeSelector.h"
#include "editing/ui/SectionButtons.h"
#include "editing/ui/StoredCompareButton.h"
#include "editing/ui/UndoButtons.h"
#include "platform/UserFolders.h"
#include "presets/ui/LocalPresetPanel.h"
#include "presets/ui/PresetListPanel.h"
#include "presets/ui/PrototypeChooser.h"
#include "presets/ui/SaveSwapPanel.h"
#include "report/StatusLog.h"
#include "session/PedalSession.h"
#include "settings/ui/GlobalConfigPanel.h"
#include "settings/ui/MidiConfigPanel.h"
#include "settings/ui/OptionsStrip.h"
#include "theme/FilterSymbolsLF.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace calyra {

// The editor face of the window: the preset list with save/swap and the local
// presets on the left, the EQ-mode selector, section buttons and EQ pages with
// the options strip under them, the EQ prototypes, and the two configuration
// buttons whose panels open over the face. It covers the whole window; the
// window paints the header and frames under it and keeps its own status log,
// "Connect" and "Menu" in front of it. Everything it shows is a view over the
// editing and preset models; what reaches the pedal goes through EditorWiring.
class EditorView : public juce::Component {
public:
    struct Services {
        PedalSession& session;
        // Where the local presets, the history and the swaps' recovery files are.
        const UserFolders& folders;
        DiagnosticSink& diagnostics;
        std::string supportEmail;
    };

    static constexpr const char* componentId = "editorView";
    static constexpr const char* globalConfigButtonId = "globalConfiguration";
    static constexpr const char* midiConfigButtonId = "midiConfiguration";
    static constexpr const char* globalPanelId = "globalConfPanel";
    static constexpr const char* midiPanelId = "midiPanel";

    explicit EditorView(Services services);
    ~EditorView() override;

    // After a connection found the pedal in its application: every preset
    // read, and preset 0 as it was read a second time.
    void showPedalPresets(const ReadAllImage& presets, const OnePresetImage& firstPreset);

    // Told when a configuration panel opens (true) or closes (false): the
    // window's own controls are disabled with the face while one is open.
    std::function<void(bool panelOpen)> onConfigPanelShown;

    EditingModel& editingModel() { return *model; }
    EditorWiring& wiring() { return editorWiring; }

    void resized() override;
    // A press on the face's background: save/swap shows its main buttons.
    void mouseDown(const juce::MouseEvent& event) override;

private:
    void buildPresetPanels(const Services& services);
    void buildEditors(DiagnosticSink& diagnostics);
    void buildConfigPanels();
    void openConfigPanel(juce::Component& panel);
    void closeConfigPanel(juce::Component& panel);
    void showModels();
    void logLine(const std::string& message);

    StatusLog& log;
    std::unique_ptr<EditingModel> model;
    FilterSymbolsLF symbolLook;

    PresetListPanel presetList;
    SaveSwapPanel saveSwap;
    LocalPresetPanel localPresets;
    PrototypeChooser prototypes;

    EqModeSelector eqModeSelector;
    SectionButtons sectionButtons;
    UndoButtons undoButtons;
    StoredCompareButton storedCompareButton;
    EqEditorArea eqEditorArea;
    OptionsStrip optionsStrip;
    EditorKeys keys;

    juce::TextButton globalConfigButton { "Global Configuration" };
    juce::TextButton midiConfigButton { "MIDI Configuration" };
    GlobalConfigPanel globalPanel;
    MidiConfigPanel midiPanel;

    QuestionBox questions { *this };
    EditorWiring editorWiring;
};

} // namespace calyra
