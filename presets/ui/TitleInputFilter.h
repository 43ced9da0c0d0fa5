#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace calyra {

// Keeps a title field within the pedal's 14 bytes: it takes whole UTF-8
// characters while they fit and tells why it stops taking them.
class TitleInputFilter final : public juce::TextEditor::InputFilter {
public:
    // Told once per refused piece of typing.
    std::function<void()> onTitleFull;

    juce::String filterNewText(juce::TextEditor& editor, const juce::String& newInput) override;
};

} // namespace calyra
