/*
 * Works out how many bytes the field keeps once the typing lands, then lets PresetTitleText decide
 * how much of the new text fits. Counts are in UTF-8 bytes, not characters: with "Clean" in the
 * field and "ea" highlighted, 3 bytes are kept.
 */
#include "presets/ui/TitleInputFilter.h"

#include "presets/PresetTitleText.h"

namespace calyra {

juce::String TitleInputFilter::filterNewText(juce::TextEditor& editor, const juce::String& newInput)
{
    // The typing replaces the highlighted text.
    const std::size_t keptBytes
        = editor.getText().getNumBytesAsUTF8() - editor.getHighlightedText().getNumBytesAsUTF8();
    const PresetTitleText::TypedFit fit = PresetTitleText::fitTyped(keptBytes, newInput.toStdString());
    if (fit.cut && onTitleFull)
        onTitleFull();
    return juce::String::fromUTF8(fit.accepted.c_str(), static_cast<int>(fit.accepted.size()));
}

} // namespace calyra
