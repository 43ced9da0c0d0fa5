/*
 * Keeps the combo box and the model's EQ mode in step both ways: a user's choice reaches the model
 * through onChange, and a page or record change comes back through the subscription into showMode.
 * showMode sets the box without a notification, so a refresh is not taken for a choice.
 */
#include "editing/ui/EqModeSelector.h"

#include <array>

namespace calyra {

namespace {

// Item index i stores EQ mode i.
constexpr std::array<const char*, 5> modeTexts { "Parametric EQ", "Simple EQ", "Pultec EQ", "Simple EQ + Parametric EQ",
    "Pultec EQ + Parametric EQ" };

constexpr EditChanges::Changes modeChanges = EditChanges::pageChanged | EditChanges::recordChanged;

} // namespace

EqModeSelector::EqModeSelector(EditingModel& editingModel)
    : model(editingModel)
    , subscription(editingModel, [this](EditChanges::Changes changes) {
        if ((changes & modeChanges) != 0)
            showMode();
    })
{
    setComponentID(componentId);
    modeBox.setComponentID(modeBoxId);
    // JUCE keeps item ID 0 for "nothing selected", so IDs start at 1: mode 3 gets ID 4.
    for (std::size_t item = 0; item < modeTexts.size(); ++item)
        modeBox.addItem(modeTexts[item], static_cast<int>(item) + 1);
    modeBox.onChange = [this] {
        const int item = modeBox.getSelectedItemIndex();
        // The index is -1 while nothing is selected, and the mode already set is not chosen again.
        if (item >= 0 && item != model.pages().eqModeItem())
            model.pages().chooseEqMode(item);
    };
    addAndMakeVisible(modeBox);
    showMode();
}

void EqModeSelector::showMode()
{
    const int item = model.pages().eqModeItem();
    if (item < 0)
        modeBox.setSelectedId(0, juce::dontSendNotification);
    else
        modeBox.setSelectedItemIndex(item, juce::dontSendNotification);
}

void EqModeSelector::resized()
{
    modeBox.setBounds(0, 0, getWidth(), modeBoxHeight);
}

} // namespace calyra
