#pragma once

#include "report/StatusLog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

namespace calyra {

// The presets kept on this computer, as the local preset panel offers them:
// the combo box of their names, the list of those names and the count of
// preset files that opened.
class LocalPresetChoices {
public:
    // Reads the list file again from the start, so that entries never pile
    // up; files left alone are named in the status log.
    void reload(const std::string& listFile, calyra::StatusLog& log);
    // A preset read from the pedal replaces whatever local preset was chosen.
    void clearChoice();

    juce::ComboBox& comboBox() { return box; }
    const juce::ComboBox& comboBox() const { return box; }
    const juce::StringArray& names() const { return nameList; }
    int fileCount() const { return files; }

private:
    juce::ComboBox box;
    juce::StringArray nameList;
    int files = 0;
};

} // namespace calyra
