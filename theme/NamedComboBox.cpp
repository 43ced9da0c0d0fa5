/*
 * Builds the accessibility handler of the combo box: its role, two actions that both open the
 * list, and a read-only text value that is read from the box each time it is asked for.
 */
#include "theme/NamedComboBox.h"

namespace calyra {

namespace {

class ChosenItem final : public juce::AccessibilityTextValueInterface {
public:
    explicit ChosenItem(NamedComboBox& comboBox)
        : box(comboBox)
    {
    }

    bool isReadOnly() const override { return true; }
    juce::String getCurrentValueAsString() const override { return box.getText(); }
    void setValueAsString(const juce::String&) override { }

private:
    // The box owns the handler that owns this object, so the reference stays valid.
    NamedComboBox& box;
};

} // namespace

std::unique_ptr<juce::AccessibilityHandler> NamedComboBox::createAccessibilityHandler()
{
    const auto openList = [this] {
        // A disabled box keeps both actions registered, but they do nothing.
        if (isEnabled())
            showPopup();
    };
    return std::make_unique<juce::AccessibilityHandler>(*this, juce::AccessibilityRole::comboBox,
        juce::AccessibilityActions {}
            .addAction(juce::AccessibilityActionType::press, openList)
            .addAction(juce::AccessibilityActionType::showMenu, openList),
        juce::AccessibilityHandler::Interfaces { std::make_unique<ChosenItem>(*this) });
}

} // namespace calyra
