/*
 * Builds the bar from one table, whose codes go into the click callbacks and component IDs and are
 * compared with the code the model reports. A click hands its code to the model; showChosenModel
 * sets the toggle states from shownSimpleModel after a controls or record change. The model's
 * answer therefore overrides what the click itself lit.
 */
#include "editing/ui/SimpleModelBar.h"

namespace calyra {

namespace {

struct ModelButton {
    const char* text;
    unsigned code;
};

// The order here is the order on screen, and a position in this table is the same position in the
// buttons array. Reordering rows moves the buttons but keeps their IDs, which come from the code.
constexpr std::array<ModelButton, SimpleModelBar::buttonCount> modelButtons { {
    { "Tone F", PresetRecord::toneF },
    { "Tone M", PresetRecord::toneM },
    { "Tone V", PresetRecord::toneV },
    { "Bass Treble", PresetRecord::bassTreble },
    { "Tilt", PresetRecord::tilt },
    { "Wah", PresetRecord::wah },
    { "Scooped Tilt", PresetRecord::scoopedTilt },
} };

// The buttons form one bar: each joins its neighbours.
int connectedEdges(unsigned position)
{
    // Position 0 joins on the right only, position 3 on both sides, and position 6, the last, on
    // the left only.
    int edges = 0;
    if (position > 0)
        edges |= juce::Button::ConnectedOnLeft;
    if (position + 1 < modelButtons.size())
        edges |= juce::Button::ConnectedOnRight;
    return edges;
}

constexpr EditChanges::Changes modelChanges = EditChanges::controlsChanged | EditChanges::recordChanged;

} // namespace

SimpleModelBar::SimpleModelBar(EditingModel& editingModel)
    : model(editingModel)
    , subscription(editingModel, [this](EditChanges::Changes changes) {
        if ((changes & modelChanges) != 0)
            showChosenModel();
    })
{
    setComponentID(componentId);
    for (unsigned position = 0; position < buttons.size(); ++position) {
        const ModelButton& entry = modelButtons[position];
        auto button = std::make_unique<juce::TextButton>(entry.text);
        button->setComponentID(modelButtonId(entry.code));
        // With a radio group and toggling clicks, JUCE turns the clicked button on and its
        // siblings off, and a click on the lit button leaves it on.
        button->setRadioGroupId(radioGroup);
        button->setClickingTogglesState(true);
        button->setConnectedEdges(connectedEdges(position));
        button->onClick = [this, code = entry.code] { model.simpleEq().chooseSimpleModel(code); };
        addAndMakeVisible(*button);
        buttons[position] = std::move(button);
    }
    showChosenModel();
}

SimpleModelBar::~SimpleModelBar() = default;

unsigned SimpleModelBar::modelCode(unsigned position)
{
    return modelButtons[position].code;
}

juce::String SimpleModelBar::modelButtonId(unsigned code)
{
    return "simpleModel" + juce::String(code);
}

void SimpleModelBar::showChosenModel()
{
    const unsigned shown = model.simpleEq().shownSimpleModel();
    // A code that matches no row leaves every button off.
    for (unsigned position = 0; position < buttons.size(); ++position)
        buttons[position]->setToggleState(modelButtons[position].code == shown, juce::dontSendNotification);
}

// Each button as wide as its name; where the names together are wider than
// the bar, every button gives up the same share, so the last ("Scooped Tilt")
// is narrowed with the others rather than cut off at the bar's end.
void SimpleModelBar::resized()
{
    // The first pass measures. Each button is fitted to its text again on every resize, so an
    // earlier narrowing does not carry over into the next one.
    int fittedWidth = 0;
    for (auto& button : buttons) {
        button->changeWidthToFitText(buttonHeight);
        fittedWidth += button->getWidth();
    }
    // Names of 800 px in a bar of 600 give a share of 0.75, so a button of 101 px becomes 75 px.
    // Fractions are cut off, which keeps the sum within the bar and may leave a few pixels free at
    // its end. With enough room the share is 1.
    const double share = fittedWidth > getWidth() && fittedWidth > 0
        ? static_cast<double>(getWidth()) / static_cast<double>(fittedWidth)
        : 1.0;
    int x = 0;
    for (auto& button : buttons) {
        const int width = static_cast<int>(static_cast<double>(button->getWidth()) * share);
        button->setBounds(x, 0, width, buttonHeight);
        x += width;
    }
}

} // namespace calyra
