/*
 * Builds the editor face from its panels and joins them with callbacks. The controls work on one
 * shared EditingModel, while write, swap and local-preset requests go to EditorWiring, which
 * changes the models and calls back so that the lists are redrawn. Messages from the panels end in
 * the session's status log. Opening a configuration panel disables the rest of the face until that
 * panel closes.
 */
#include "app/EditorView.h"

#include "app/EditorLayout.h"
#include "presets/LocalPresetLibrary.h"
#include "theme/WindowTheme.h"

namespace calyra {

// The model is made before the controls that take a reference to it, and the wiring comes last
// because it uses the panels' models and the question box. Members are destroyed in reverse, so
// the wiring goes first and the model after its views.
EditorView::EditorView(Services services)
    : log(services.session.log())
    , model(std::make_unique<EditingModel>())
    , eqModeSelector(*model)
    , sectionButtons(*model)
    , undoButtons(*model)
    , storedCompareButton(*model)
    , eqEditorArea(*model)
    , optionsStrip(*model, services.diagnostics)
    , keys(*model)
    , midiPanel(services.diagnostics)
    , editorWiring(EditorWiring::Models { *model, presetList.model(), saveSwap.model() }, services.session,
          services.folders, questions, services.supportEmail)
{
    setComponentID(componentId);
    setWantsKeyboardFocus(true);
    addKeyListener(&keys);
    keys.onWriteEdited = [this] { editorWiring.writeEditedPreset(); };
    buildPresetPanels(services);
    buildEditors(services.diagnostics);
    buildConfigPanels();
    editorWiring.onShownChanged = [this] { showModels(); };
    // A preset read from the pedal replaces what the editors held, so a local preset picked
    // earlier is no longer the one shown and its row is deselected.
    editorWiring.onPedalPresetShown = [this] {
        localPresets.clearSelection();
        optionsStrip.update();
    };
    WindowTheme::outlineKeyboardFocus(*this);
    // Setting the size makes JUCE call resized(), which places the children.
    setSize(EditorLayout::widthPx, EditorLayout::heightPx);
}

EditorView::~EditorView()
{
    // keys is a member and is destroyed before the Component base that holds its pointer, so it is
    // taken off the list first.
    removeKeyListener(&keys);
    optionsStrip.setSymbolLookAndFeel(nullptr);
}

void EditorView::buildPresetPanels(const Services& services)
{
    saveSwap.onWrite = [this] { editorWiring.write(); };
    saveSwap.onSwap = [this](int source, int destination) { editorWiring.requestSwap(source, destination); };
    presetList.onTitleTyped = [this] { editorWiring.titleTyped(); };
    presetList.onLogLine = [this](const std::string& message) { logLine(message); };

    localPresets.currentPreset = [this]() -> std::optional<LocalPreset> { return editorWiring.currentLocalPreset(); };
    localPresets.onLocalPresetChosen = [this](const LocalPreset& preset) {
        // The callback runs when the user cancels or the write before loading fails: the local
        // preset was not loaded, so its row must not stay selected.
        editorWiring.chooseLocalPreset(preset, [this] { localPresets.clearSelection(); });
    };
    localPresets.onLogLine = [this](const std::string& message) { logLine(message); };
    localPresets.setLibrary(
        std::make_unique<LocalPresetLibrary>(services.folders.localPresetListFile(), services.folders.presetFolder()));
    prototypes.onLogLine = [this](const std::string& message) { logLine(message); };
    eqEditorArea.onValueSaid = [this](const std::string& message) { logLine(message); };

    addAndMakeVisible(presetList);
    addAndMakeVisible(saveSwap);
    addAndMakeVisible(localPresets);
    addAndMakeVisible(prototypes);
}

void EditorView::buildEditors(DiagnosticSink& diagnostics)
{
    // The lambda refers to the caller's sink itself, which must therefore outlive the model's use
    // of this output.
    model->debugLines().setOutput([&diagnostics](const char* line) { diagnostics.write(line); });
    optionsStrip.setSymbolLookAndFeel(&symbolLook);
    // Edits of the strip are acknowledged only while the preset list takes
    // input: not while a configuration panel has the face.
    optionsStrip.setPresetListEnabled([this] { return presetList.isEnabled(); });
    optionsStrip.setStatusMessage([this](StatusLog::Prefix prefix, const std::string& message) {
        log.logNow(prefix, message);
        repaint();
    });

    addAndMakeVisible(eqModeSelector);
    addAndMakeVisible(sectionButtons);
    addAndMakeVisible(undoButtons);
    addAndMakeVisible(storedCompareButton);
    addAndMakeVisible(eqEditorArea);
    addAndMakeVisible(optionsStrip);
}

void EditorView::buildConfigPanels()
{
    globalConfigButton.setComponentID(globalConfigButtonId);
    midiConfigButton.setComponentID(midiConfigButtonId);
    globalPanel.setComponentID(globalPanelId);
    midiPanel.setComponentID(midiPanelId);
    globalConfigButton.onClick = [this] { openConfigPanel(globalPanel); };
    midiConfigButton.onClick = [this] { openConfigPanel(midiPanel); };
    globalPanel.onClose = [this] { closeConfigPanel(globalPanel); };
    midiPanel.onClose = [this] { closeConfigPanel(midiPanel); };

    addAndMakeVisible(globalConfigButton);
    addAndMakeVisible(midiConfigButton);
    // addChildComponent() leaves the panels hidden until their button is pressed.
    addChildComponent(globalPanel);
    addChildComponent(midiPanel);
}

void EditorView::openConfigPanel(juce::Component& panel)
{
    // The other configuration button is disabled too, so a second panel cannot be opened over the
    // first.
    for (juce::Component* child : getChildren())
        child->setEnabled(child == &panel);
    panel.setVisible(true);
    panel.toFront(true);
    if (onConfigPanelShown)
        onConfigPanelShown(true);
}

void EditorView::closeConfigPanel(juce::Component& panel)
{
    panel.setVisible(false);
    // Enables every child, whatever its state was before the panel opened.
    for (juce::Component* child : getChildren())
        child->setEnabled(true);
    if (onConfigPanelShown)
        onConfigPanelShown(false);
}

void EditorView::showPedalPresets(const ReadAllImage& presets, const OnePresetImage& firstPreset)
{
    editorWiring.showPedalPresets(presets, firstPreset);
}

void EditorView::showModels()
{
    presetList.refresh();
    saveSwap.refresh();
}

void EditorView::logLine(const std::string& message)
{
    log.logNow(StatusLog::Prefix::tight, message);
}

// Places come from the fixed layout and ignore the current size. Both configuration panels share
// one rectangle, which works because only one is open at a time.
void EditorView::resized()
{
    presetList.setBounds(EditorLayout::presetList);
    saveSwap.setBounds(EditorLayout::saveSwap);
    localPresets.setBounds(EditorLayout::localPresets);
    prototypes.setBounds(EditorLayout::prototypeChooser);
    eqModeSelector.setBounds(EditorLayout::eqModeSelector);
    sectionButtons.setBounds(EditorLayout::sectionButtons);
    undoButtons.setBounds(EditorLayout::undoButtons);
    storedCompareButton.setBounds(EditorLayout::storedCompareButton);
    eqEditorArea.setBounds(EditorLayout::eqEditorArea);
    optionsStrip.setBounds(EditorLayout::optionsStrip);
    globalConfigButton.setBounds(EditorLayout::globalConfigButton);
    midiConfigButton.setBounds(EditorLayout::midiConfigButton);
    globalPanel.setBounds(EditorLayout::configPanel);
    midiPanel.setBounds(EditorLayout::configPanel);
}

void EditorView::mouseDown(const juce::MouseEvent&)
{
    saveSwap.showMainButtons();
}

} // namespace calyra
