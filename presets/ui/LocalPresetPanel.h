#pragma once

#include "presets/LocalPresetLibrary.h"
#include "theme/NamedComboBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace calyra {

// The presets kept on this computer: a combo box of their names, "+" to store
// the edited preset as a new one under a name the user gives (the title by
// default), "Aa" to rename the chosen one and "x" to take it off the list.
// Choosing one hands it to the owner, who shows it in the editors without
// writing to the pedal.
class LocalPresetPanel : public juce::Component {
public:
    static constexpr const char* placeholderText = "Press (+) to add presets ...";
    static constexpr const char* comboBoxId = "localPresets";
    static constexpr const char* addButtonId = "addLocalPreset";
    static constexpr const char* removeButtonId = "removeLocalPreset";
    static constexpr const char* renameButtonId = "renameLocalPreset";
    // The box that asks for a name: its text field and its two buttons.
    static constexpr const char* nameBoxId = "localPresetNameBox";
    static constexpr const char* nameFieldName = "name";
    static constexpr const char* nameOkId = "nameOk";
    static constexpr const char* nameCancelId = "nameCancel";

    LocalPresetPanel();
    ~LocalPresetPanel() override;

    // The list file and the folder new presets go to; reads the list.
    void setLibrary(std::unique_ptr<LocalPresetLibrary> library);
    // Reads the list again: every local preset of this program becomes an
    // item, and each listed file that is not one is logged.
    void reload();
    // After a read of the selected preset: no local preset is chosen.
    void clearSelection();

    // The edited preset as "+" stores it: record and title (the name is taken
    // from the title). Nothing while there is none.
    std::function<std::optional<LocalPreset>()> currentPreset;
    // A local preset was chosen and read whole.
    std::function<void(const LocalPreset&)> onLocalPresetChosen;
    // A status-log message, without its time stamp.
    std::function<void(const std::string&)> onLogLine;

    const juce::StringArray& names() const { return presetNames; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void addCurrent();
    void addNamed(LocalPreset preset);
    void renameChosen();
    void removeChosen();
    void askName(const juce::String& title, const std::string& suggested, std::function<void(std::string)> named);
    void choose(const std::filesystem::path& stored);
    void choose();
    void log(const std::string& message);
    void updateRemoveButton();
    static std::string nameFor(const LocalPreset& preset);

    std::unique_ptr<LocalPresetLibrary> presets;
    std::vector<LocalPresetEntry> entries;
    juce::StringArray presetNames;
    NamedComboBox comboBox;
    juce::TextButton addButton { "+" };
    juce::TextButton removeButton { "x" };
    juce::TextButton renameButton { "Aa" };
    std::unique_ptr<juce::AlertWindow> nameBox;
};

} // namespace calyra
