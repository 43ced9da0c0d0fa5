/*
 * Draws the save and swap controls and turns clicks into calls on the model or the owner. The
 * panel holds no view state of its own: a click changes the model, then refresh() copies the
 * model's texts, tooltips, enabled state and current view into the buttons. The five main buttons,
 * the page grid and the preset grid take turns on the same area. Code that changes the model from
 * outside has to call refresh() before the change shows.
 */
#include "presets/ui/SaveSwapPanel.h"

#include "theme/IconGlyphs.h"
#include "theme/IconTypeface.h"
#include "theme/TypefaceTable.h"

namespace calyra {

namespace {

using Mode = SaveSwapModel::ChooserMode;
using View = SaveSwapModel::View;

const juce::Colour panelBackground { 0xff222222 };

// Two columns by four rows over the whole panel, filled row by row.
juce::Rectangle<int> gridCell(juce::Rectangle<int> area, int index)
{
    const int cellWidth = area.getWidth() / 2;
    const int cellHeight = area.getHeight() / 4;
    // Integer division drops any odd pixels at the right and bottom. In a 270 by 200 area, index 5
    // gives column 1, row 2, so the cell starts at 135, 100 and measures 135 by 50. The area's own
    // position is not added, so it must start at 0, 0 as local bounds do.
    return { (index % 2) * cellWidth, (index / 2) * cellHeight, cellWidth, cellHeight };
}

} // namespace

SaveSwapPanel::SaveSwapPanel()
{
    destinationButton.setComponentID(destinationButtonId);
    writeButton.setComponentID(writeButtonId);
    sourceButton.setComponentID(sourceButtonId);
    swapDestinationButton.setComponentID(swapDestinationButtonId);
    executeButton.setComponentID(executeButtonId);
    destinationButton.setTooltip("Choose the preset Write puts the edits into");
    sourceButton.setTooltip("Choose one of the two presets to swap");
    swapDestinationButton.setTooltip("Choose the other of the two presets to swap");
    for (juce::Button* button : mainButtons()) {
        button->addListener(this);
        addAndMakeVisible(button);
    }
    for (int index = 0; index < SaveSwapModel::buttonCount; ++index) {
        juce::TextButton& page = pageButtons[static_cast<std::size_t>(index)];
        page.setButtonText(SaveSwapModel::pageButtonText(index));
        page.setComponentID(pageButtonId(index));
        page.addListener(this);
        // Added hidden, unlike the main buttons; refresh() decides when a grid button shows.
        addChildComponent(page);
        juce::TextButton& preset = presetButtons[static_cast<std::size_t>(index)];
        preset.setComponentID(presetButtonId(index));
        preset.addListener(this);
        addChildComponent(preset);
    }
    // Runs last because the texts and visibility come from the model and need the buttons already
    // set up.
    refresh();
}

SaveSwapPanel::~SaveSwapPanel() = default;

// The one list of main buttons, so the constructor and refresh() treat the same five alike. The
// pointers refer to members and hold only as long as the panel lives.
std::array<juce::Button*, 5> SaveSwapPanel::mainButtons()
{
    return { &destinationButton, &writeButton, &sourceButton, &swapDestinationButton, &executeButton };
}

// Finds the sender by address, so each click matches one button at most. Write and Execute do
// nothing while the owner has set no callback. The closing refresh() shows whatever the model
// became.
void SaveSwapPanel::buttonClicked(juce::Button* button)
{
    if (button == &destinationButton)
        saveSwap.openChooser(Mode::saveDestination);
    else if (button == &sourceButton)
        saveSwap.openChooser(Mode::swapSource);
    else if (button == &swapDestinationButton)
        saveSwap.openChooser(Mode::swapDestination);
    else if (button == &writeButton && onWrite)
        onWrite();
    else if (button == &executeButton && onSwap)
        onSwap(saveSwap.swapSource(), saveSwap.swapDestination());
    for (int index = 0; index < SaveSwapModel::buttonCount; ++index) {
        if (button == &pageButtons[static_cast<std::size_t>(index)])
            saveSwap.choosePage(index);
        if (button == &presetButtons[static_cast<std::size_t>(index)]) {
            // The call stays outside DBG, which compiles to nothing in release builds; inside it,
            // the choice would be lost there. The model counts from 0 and the message from 1.
            const int preset = saveSwap.choosePreset(index);
            DBG("selectedPatch: " << preset + 1 << ".");
            juce::ignoreUnused(preset);
        }
    }
    refresh();
}

void SaveSwapPanel::showMainButtons()
{
    saveSwap.showMainButtons();
    refresh();
}

void SaveSwapPanel::refresh()
{
    destinationButton.setButtonText(saveSwap.saveDestinationButtonText());
    sourceButton.setButtonText(saveSwap.sourceButtonText());
    swapDestinationButton.setButtonText(saveSwap.destinationButtonText());
    executeButton.setEnabled(saveSwap.isExecuteEnabled());
    executeButton.setTooltip(saveSwap.executeTooltip());
    writeButton.setTooltip(saveSwap.writeTooltip());

    // Read once, so that all three button groups are switched by the same view and just one of
    // them is visible.
    const View view = saveSwap.view();
    for (juce::Button* button : mainButtons())
        button->setVisible(view == View::mainButtons);
    for (int index = 0; index < SaveSwapModel::buttonCount; ++index) {
        pageButtons[static_cast<std::size_t>(index)].setVisible(view == View::pages);
        juce::TextButton& preset = presetButtons[static_cast<std::size_t>(index)];
        preset.setButtonText(saveSwap.presetButtonText(index));
        preset.setVisible(view == View::presets);
    }
    repaint();
}

void SaveSwapPanel::paint(juce::Graphics& g)
{
    g.setColour(panelBackground);
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 4.0f);
    g.setColour(findColour(juce::Label::textColourId));
    g.setFont(fontForWeight(boldWeight, 18.0f));
    g.drawText("Save", 11, 8, getWidth(), 28, juce::Justification::centredLeft);
    g.drawText("Swap", 11, 84, getWidth(), 28, juce::Justification::centredLeft);
    // The icon font replaces the bold one only after both headings are drawn. The arrows start at
    // x 65, in the gap between the swap buttons, which runs from 60 to 88.
    g.setFont(iconFont(18.0f));
    g.drawText(iconText(iconGlyphs::swapArrows), 65, 126, getWidth(), 28, juce::Justification::centredLeft);
}

void SaveSwapPanel::resized()
{
    destinationButton.setBounds(10, 45, 128, 28);
    writeButton.setBounds(destinationButton.getRight() + 42, 45, 80, 28);
    sourceButton.setBounds(10, 126, 50, 28);
    swapDestinationButton.setBounds(sourceButton.getRight() + 28, 126, 50, 28);
    executeButton.setBounds(swapDestinationButton.getRight() + 40, 126, 80, 28);
    for (int index = 0; index < SaveSwapModel::buttonCount; ++index) {
        // A page button and the preset button of the same index share a cell, as their views never
        // show together.
        const auto cell = gridCell(getLocalBounds(), index).reduced(5);
        pageButtons[static_cast<std::size_t>(index)].setBounds(cell);
        presetButtons[static_cast<std::size_t>(index)].setBounds(cell);
    }
}

} // namespace calyra
