/*
 * Shows the stored local presets in a combo box and lets the user add, rename, remove and load
 * them. `entries` mirrors the combo box item by item, so a selected index leads to the file behind
 * it; reload rebuilds both together. Adding and renaming first ask for a name in a modal box and
 * go on in its callback, then read the list again and select the preset by its path. A pick by the
 * user arrives through onChange, is loaded from its file and handed to the owner. Selections made
 * by the code send no notification and so load nothing.
 */
#include "presets/ui/LocalPresetPanel.h"

#include "theme/TypefaceTable.h"
#include "window/ui/KeyboardFocusReturn.h"

namespace calyra {

namespace {

const juce::Colour panelTint { 0x0f244f55 };
constexpr const char* addTooltip = "Add current settings to preset list";
constexpr const char* removeTooltip = "Remove from preset list";
constexpr const char* renameTooltip = "Rename the chosen local preset";
constexpr const char* noLibraryTooltip = "The local preset list could not be found";

} // namespace

LocalPresetPanel::LocalPresetPanel()
{
    comboBox.setComponentID(comboBoxId);
    comboBox.setTitle("Local presets");
    comboBox.setTextWhenNothingSelected(placeholderText);
    comboBox.onChange = [this] { choose(); };
    addAndMakeVisible(comboBox);

    addButton.setComponentID(addButtonId);
    addButton.setConnectedEdges(juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    addButton.onClick = [this] { addCurrent(); };
    addAndMakeVisible(addButton);

    renameButton.setComponentID(renameButtonId);
    renameButton.setConnectedEdges(juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    renameButton.onClick = [this] { renameChosen(); };
    addAndMakeVisible(renameButton);

    removeButton.setComponentID(removeButtonId);
    removeButton.setConnectedEdges(juce::Button::ConnectedOnLeft);
    removeButton.onClick = [this] { removeChosen(); };
    addAndMakeVisible(removeButton);

    // There is no library until setLibrary is called, so "+" starts disabled and its tooltip tells
    // why.
    addButton.setEnabled(false);
    addButton.setTooltip(noLibraryTooltip);
    updateRemoveButton();
}

LocalPresetPanel::~LocalPresetPanel() = default;

void LocalPresetPanel::setLibrary(std::unique_ptr<LocalPresetLibrary> library)
{
    // A null library is allowed: "+" is disabled again and reload leaves an empty list.
    presets = std::move(library);
    addButton.setEnabled(presets != nullptr);
    addButton.setTooltip(presets != nullptr ? addTooltip : noLibraryTooltip);
    reload();
}

void LocalPresetPanel::reload()
{
    // Without notification, because onChange would run choose while the list is being rebuilt. The
    // selection is lost here; callers that want one kept select it again afterwards.
    comboBox.clear(juce::dontSendNotification);
    entries.clear();
    presetNames.clear();
    if (presets != nullptr) {
        const LocalPresetScan scan = presets->scan();
        entries = scan.entries;
        for (const std::string& line : scan.logLines())
            log(line);
    }
    // Names go in the order of `entries`, with item ids from 1 because a combo box takes id 0 for
    // "nothing selected". The third entry has index 2 and id 3; the lookups use the index.
    for (const LocalPresetEntry& entry : entries)
        presetNames.add(juce::String::fromUTF8(entry.name.c_str()));
    // All items at once: adding them one by one, each numbered by a count of
    // the items so far, takes time that grows with the square of the list.
    comboBox.addItemList(presetNames, 1);
    updateRemoveButton();
}

void LocalPresetPanel::clearSelection()
{
    comboBox.setSelectedId(0, juce::dontSendNotification);
    updateRemoveButton();
}

std::string LocalPresetPanel::nameFor(const LocalPreset& preset)
{
    // A title of nothing but spaces trims to an empty string, and the suggestion is then "Preset".
    const std::string title = PresetTitleText::trimmed(preset.title);
    return title.empty() ? "Preset" : title;
}

void LocalPresetPanel::addCurrent()
{
    if (presets == nullptr || !currentPreset)
        return;
    std::optional<LocalPreset> preset = currentPreset();
    if (!preset)
        return;
    // The callback runs after this method has returned, so it keeps its own copy of the preset.
    // What is stored is the state at the click on "+", with only the name replaced.
    askName("Add local preset", nameFor(*preset), [this, kept = *preset](std::string name) {
        LocalPreset named = kept;
        named.name = std::move(name);
        addNamed(named);
    });
}

void LocalPresetPanel::addNamed(LocalPreset preset)
{
    std::filesystem::path stored;
    const Outcome added = presets->add(preset, stored);
    // On failure the list and its selection stay as they were.
    if (!added.succeeded()) {
        log("Adding the local preset failed: " + added.context() + ".");
        return;
    }
    log("Local preset \"" + preset.name + "\" added.");
    reload();
    choose(stored);
}

void LocalPresetPanel::renameChosen()
{
    const int chosen = comboBox.getSelectedItemIndex();
    if (presets == nullptr || chosen < 0 || chosen >= static_cast<int>(entries.size()))
        return;
    // A copy, not a reference: the callback runs later, and reload clears `entries` before choose
    // needs the path.
    const LocalPresetEntry entry = entries[static_cast<std::size_t>(chosen)];
    askName("Rename local preset", entry.name, [this, entry](std::string name) {
        const Outcome renamed = presets->rename(entry.path, name);
        log(renamed.succeeded() ? "Local preset \"" + entry.name + "\" renamed \"" + name + "\"."
                                : "Renaming the local preset failed: " + renamed.context() + ".");
        // Read again after a failure as well, so the list shows what is really stored. The path
        // finds the entry, since its name may have changed.
        reload();
        choose(entry.path);
    });
}

// Shows `stored` chosen without loading it again.
void LocalPresetPanel::choose(const std::filesystem::path& stored)
{
    // Where no path matches, the selection stays as it is, which right after reload means none.
    for (std::size_t index = 0; index < entries.size(); ++index)
        if (entries[index].path == stored)
            comboBox.setSelectedItemIndex(static_cast<int>(index), juce::dontSendNotification);
    updateRemoveButton();
}

void LocalPresetPanel::askName(
    const juce::String& title, const std::string& suggested, std::function<void(std::string)> named)
{
    // Replaces the box of an earlier question, which was only hidden when it was answered.
    nameBox = std::make_unique<juce::AlertWindow>(
        title, "Name of the local preset (at most 38 bytes):", juce::MessageBoxIconType::NoIcon, this);
    nameBox->setComponentID(nameBoxId);
    nameBox->addTextEditor(nameFieldName, juce::String::fromUTF8(suggested.c_str()));
    // The box would give the keyboard to its first button, also when a window
    // manager focuses it later: the name is what the user types, over the
    // suggestion, which the field selects as it takes the keyboard.
    nameBox->getTextEditor(nameFieldName)->setExplicitFocusOrder(1);
    nameBox->addButton("OK", 1, juce::KeyPress(juce::KeyPress::returnKey));
    nameBox->addButton("Cancel", 0, juce::KeyPress(juce::KeyPress::escapeKey));
    // AlertWindow's addButton gives no access to the button it makes, so the buttons are found
    // among the children. The cast passes over the text field.
    for (juce::Component* child : nameBox->getChildren())
        if (auto* button = dynamic_cast<juce::Button*>(child))
            button->setComponentID(button->getButtonText() == "OK" ? nameOkId : nameCancelId);
    // KeyboardFocusReturn is built before the box becomes modal and takes the keyboard. The final
    // false keeps JUCE from deleting the box, which `nameBox` owns.
    nameBox->enterModalState(true,
        juce::ModalCallbackFunction::create(
            [box = juce::Component::SafePointer<juce::AlertWindow>(nameBox.get()),
                keyboard = KeyboardFocusReturn(*this), named = std::move(named)](int result) {
                // The box dies with the panel or when another question replaces it. `named` holds
                // a pointer to the panel, so it must not run once the box is gone.
                if (box == nullptr)
                    return;
                box->setVisible(false);
                keyboard.giveBack();
                // 1 is the value given to "OK" above; "Cancel" gives 0 and drops the question.
                if (result == 1)
                    named(box->getTextEditorContents(nameFieldName).trim().toStdString());
            }),
        false);
}

void LocalPresetPanel::removeChosen()
{
    const int chosen = comboBox.getSelectedItemIndex();
    if (presets == nullptr || chosen < 0 || chosen >= static_cast<int>(entries.size()))
        return;
    const LocalPresetEntry entry = entries[static_cast<std::size_t>(chosen)];
    const Outcome removed = presets->remove(entry.path);
    log(removed.succeeded() ? "Local preset \"" + entry.name + "\" removed from the list."
                            : "Removing the local preset failed: " + removed.context() + ".");
    // Nothing is selected after this, so the rename and remove buttons are disabled until the next
    // pick.
    reload();
}

void LocalPresetPanel::choose()
{
    // Comes before the early return, so the buttons are also right when nothing is selected and
    // the index is -1.
    updateRemoveButton();
    const int chosen = comboBox.getSelectedItemIndex();
    if (chosen < 0 || chosen >= static_cast<int>(entries.size()))
        return;
    const Expected<LocalPreset> read = LocalPresetLibrary::load(entries[static_cast<std::size_t>(chosen)].path);
    if (!read.outcome().succeeded()) {
        // The file changed since the list was read: nothing of it is loaded.
        log("Local preset skipped: " + read.outcome().context() + ".");
        reload();
        return;
    }
    log("Local preset \"" + read->name + "\" loaded.");
    if (onLocalPresetChosen)
        onLocalPresetChosen(read.value());
}

void LocalPresetPanel::log(const std::string& message)
{
    if (onLogLine)
        onLogLine(message);
}

// Has to be called after each selection change made without notification, because onChange does
// not run for those.
void LocalPresetPanel::updateRemoveButton()
{
    const bool chosen = comboBox.getSelectedItemIndex() >= 0;
    removeButton.setEnabled(chosen);
    removeButton.setTooltip(chosen ? removeTooltip : "Choose a local preset to remove it from the list");
    renameButton.setEnabled(chosen);
    renameButton.setTooltip(chosen ? renameTooltip : "Choose a local preset to rename it");
}

void LocalPresetPanel::paint(juce::Graphics& g)
{
    g.setColour(findColour(juce::Label::textColourId));
    g.setFont(fontForWeight(boldWeight, 18.0f));
    g.drawText("Local Preset", 7, 5, 100, 30, juce::Justification::topLeft);
    // The tint is drawn last, over the text too. Its alpha of 0x0f, 15 of 255 or about 6 percent,
    // leaves the text readable.
    g.setColour(panelTint);
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 4.0f);
}

void LocalPresetPanel::resized()
{
    comboBox.setBounds(7, 32, 171, 28);
    // Each button starts where its neighbour ends, at x 178, 206 and 234, so the connected edges
    // meet without a gap.
    addButton.setBounds(comboBox.getRight(), 32, 28, 28);
    renameButton.setBounds(addButton.getRight(), 32, 28, 28);
    removeButton.setBounds(renameButton.getRight(), 32, 28, 28);
}

} // namespace calyra
