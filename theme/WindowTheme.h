#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace calyra {

// The program-wide theme: dark scheme, orange accent, the regular text weight
// as the default typeface, rounded buttons and outline-free text editors.
class WindowTheme : public juce::LookAndFeel_V4 {
public:
    // How text editors fill their background.
    enum class TextEditorShape { rounded = 0, rectangle = 1 };

    WindowTheme();

    void setTextEditorShape(TextEditorShape shape) { textEditorShape = shape; }

    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
        bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;

    int getAlertWindowButtonHeight() override;
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;
    // The stock box with its icon drawn whole inside the box, in the column
    // kept for it beside the text, instead of cut off at the corner.
    void drawAlertBox(juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
        juce::TextLayout& textLayout) override;

    void fillTextEditorBackground(juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
    void drawTextEditorOutline(juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;

    // The keyboard focus: an outline in the accent colour just outside the
    // control that has it, so that Tab never moves it unseen.
    std::unique_ptr<juce::FocusOutline> createFocusOutlineForComponent(juce::Component& component) override;
    // Every control below `root` that takes the keyboard focus draws the
    // focus outline while it has it.
    static void outlineKeyboardFocus(juce::Component& root);
    static constexpr int focusOutlineGapPx = 3;

    juce::Font getPopupMenuFont() override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;

private:
    void setProgramColours();
    static void drawAlertIcon(juce::Graphics& g, juce::MessageBoxIconType type, juce::Rectangle<float> area);

    TextEditorShape textEditorShape = TextEditorShape::rounded;
};

} // namespace calyra
