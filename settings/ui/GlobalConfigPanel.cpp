/*
 * Builds the child controls of a two-page panel once, hidden, and then switches pages by changing
 * which of them are visible. Selections go from the combo boxes into the rules object, and
 * applyRules copies the resulting enabled states and description back to the controls. Titles and
 * help texts are not children but are painted directly, so a page change needs a repaint as well.
 * Painting and layout share the same position helpers, which keeps the painted texts beside their
 * boxes.
 */
#include "settings/ui/GlobalConfigPanel.h"

#include "settings/GlobalConfigChoices.h"
#include "theme/TypefaceTable.h"

#include <algorithm>

namespace calyra {

namespace choices = globalConfigChoices;
namespace texts = globalConfigTexts;

namespace {

constexpr float titleHeight = 18.0f;
constexpr float helpHeight = 17.0f;
constexpr int margin = 10;
constexpr int pageButtonHeight = 28;
constexpr int contentTop = 38;
constexpr int rowHeight = 28;
constexpr int helpLineHeight = 20;
constexpr int sectionGap = 10;
// Setting boxes end at 240 + 140 = 380 and switch boxes at 120 + 260 = 380, which leaves the
// 10-pixel margin in a panel 390 wide.
constexpr int settingLeft = 240;
constexpr int settingWidth = 140;
constexpr int switchLeft = 120;
constexpr int switchWidth = 260;
constexpr int firstSwitchTop = 76;
constexpr int switchStep = 36;
constexpr int columnsTop = 200;
constexpr int columnGap = 8;

// The radio groups of the two-way choices.
constexpr int footswitchGroup = 1;
constexpr int tapOutGroup = 2;
constexpr int tempoLedGroup = 3;

// Empty strings are unused places in the help-line list and do not count. Entries must not be
// null, since the first character of each is read.
int helpLineCount(const texts::Section& section)
{
    return static_cast<int>(std::count_if(
        section.helpLines.begin(), section.helpLines.end(), [](const char* line) { return *line != '\0'; }));
}

// The top of each page-1 section: its title row, then its help lines.
std::array<int, texts::sectionCount> sectionTops()
{
    std::array<int, texts::sectionCount> tops {};
    int top = contentTop;
    for (std::size_t i = 0; i < tops.size(); ++i) {
        tops[i] = top;
        // A section with two help lines takes 28 + 2 * 20 + 10 = 78 pixels, so if it is the first,
        // starting at 38, the second starts at 116.
        top += rowHeight + helpLineCount(texts::pageOneSections()[i]) * helpLineHeight + sectionGap;
    }
    return tops;
}

// The index counts from 0, which puts the three switch rows at 76, 112 and 148; the last ends at
// 176, above the text columns at 200.
int switchTop(int switchIndex)
{
    return firstSwitchTop + switchIndex * switchStep;
}

// Appends without clearing, so it is meant for a box that is still empty. Item ids must not be 0,
// which the combo box reserves for no selection.
void fill(juce::ComboBox& box, const ChoiceList& items)
{
    for (const ChoiceItem& item : items)
        box.addItem(item.text, item.id);
}

void drawLines(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area)
{
    const juce::StringArray lines = juce::StringArray::fromLines(text);
    // Each line cuts 20 pixels off the top of this local copy of the area, so line n starts at 20
    // * n below its top. A line that is too wide may be squeezed to 80 percent of its width.
    for (const juce::String& line : lines)
        g.drawFittedText(line, area.removeFromTop(helpLineHeight), juce::Justification::centredLeft, 1, 0.8f);
}

int widestLine(const juce::Font& font, const juce::String& text)
{
    int widest = 0;
    for (const juce::String& line : juce::StringArray::fromLines(text))
        widest = std::max(widest, font.getStringWidth(line));
    return widest;
}

} // namespace

juce::String GlobalConfigPanel::switchFunctionId(int switchIndex)
{
    return "switchFunction" + juce::String(switchIndex + 1);
}

juce::String GlobalConfigPanel::sectionId(int section)
{
    return "section" + juce::String(section + 1);
}

// Takes the page number itself, counted from 1, whereas the two functions above take an index from
// 0 and add 1.
juce::String GlobalConfigPanel::pageButtonId(int pageNumber)
{
    return "page" + juce::String(pageNumber);
}

GlobalConfigPanel::GlobalConfigPanel()
    : actions([this] {
        // onClose is looked up at the click, not copied here, so the owner can set it after
        // construction. Until then the click does nothing.
        if (onClose)
            onClose();
    })
{
    buildChoices();
    buildToggles();
    buildCaptions();

    pageOneButton.setComponentID(pageButtonId(1));
    pageTwoButton.setComponentID(pageButtonId(2));
    pageOneButton.onClick = [this] { showPage(1); };
    pageTwoButton.onClick = [this] { showPage(2); };
    addChildComponent(pageOneButton);
    addChildComponent(pageTwoButton);
    testButton.setComponentID(testId);
    ConfigPanelActions::makeUnavailable(testButton);
    addChildComponent(testButton);
    actions.addTo(*this);

    // Setting the size triggers resized(), so this comes after the controls have been built.
    // showPage comes last because it must hide the action buttons and other children added before
    // it.
    setSize(widthPx, heightPx);
    showPage(1);
}

void GlobalConfigPanel::buildChoices()
{
    fill(auxInput, choices::auxInputItems());
    auxInput.setComponentID(auxInputId);
    auxInput.setTitle("AUX input configuration");
    // The stereo cable is assumed until the pedal's own setting can be read.
    auxInput.setSelectedId(choices::stereoCableInputId, juce::dontSendNotification);
    // The selection above sends no notification, so the rules have to be told about it directly.
    rules.chooseAuxInput(choices::stereoCableInputId);
    auxInput.onChange = [this] {
        rules.chooseAuxInput(auxInput.getSelectedId());
        applyRules();
    };
    addChildComponent(auxInput);

    for (int index = 0; index < choices::switchFunctionCount; ++index) {
        NamedComboBox& box = switchFunctions[static_cast<std::size_t>(index)];
        // The middle switch has a list of its own; the outer ones share the other.
        fill(box,
            index == choices::middleSwitchIndex ? choices::middleSwitchFunctionItems()
                                                : choices::outerSwitchFunctionItems());
        box.setComponentID(switchFunctionId(index));
        box.setTitle("AUX switch " + juce::String(index + 1) + " function");
        // `index` is captured by value because the loop variable ends with each pass. `box` refers
        // to an element of the member array, which does not move while the panel exists.
        box.onChange = [this, index, &box] {
            rules.chooseSwitchFunction(index, box.getSelectedId());
            applyRules();
        };
        addChildComponent(box);
    }

    functionDescription.setComponentID(functionDescriptionId);
    addChildComponent(functionDescription);
    fill(favoritePreset, choices::favoritePresetItems());
    favoritePreset.setComponentID(favoritePresetId);
    favoritePreset.setTitle("Favourite preset");
    addChildComponent(favoritePreset);
    fill(topPage, choices::topPageItems());
    topPage.setComponentID(topPageId);
    topPage.setTitle("Top page");
    addChildComponent(topPage);

    // Must come before the loop, which disables each box it finds without items.
    fill(sections[0], choices::presetAccessItems());
    for (std::size_t i = 0; i < sections.size(); ++i) {
        sections[i].setComponentID(sectionId(static_cast<int>(i)));
        sections[i].setTitle(texts::pageOneSections()[i].title);
        // A setting whose choices the pedal does not give this program
        // offers nothing to choose: it says so instead of opening empty.
        if (sections[i].getNumItems() == 0) {
            sections[i].setEnabled(false);
            sections[i].setTooltip(ConfigPanelActions::unavailableTooltip);
        }
        addChildComponent(sections[i]);
    }
    // Brings the enabled states and the description in line with the initial choice before the
    // first display.
    applyRules();
}

void GlobalConfigPanel::buildToggles()
{
    killDry.setComponentID(killDryId);
    addChildComponent(killDry);

    struct RadioChoice {
        juce::ToggleButton* button;
        const char* id;
        const char* tooltip;
        int group;
    };
    for (const RadioChoice& choice :
        { RadioChoice { &footswitchPreset, "footswitchPreset", "Use Footswitch B to call preset B", footswitchGroup },
            RadioChoice {
                &footswitchTapTempo, "footswitchTapTempo", "Use Footswitch B for Tap-Tempo", footswitchGroup },
            RadioChoice { &tapOutOpened, "tapOutOpened", "most pedals use this", tapOutGroup },
            RadioChoice { &tapOutClosed, "tapOutClosed", "BOSS(TM) pedals use this", tapOutGroup },
            RadioChoice { &tempoLedDisabled, "tempoLedDisabled", "Disable Tempo LED blinking", tempoLedGroup },
            RadioChoice { &tempoLedEnabled, "tempoLedEnabled", "Enable Tempo LED blinking", tempoLedGroup } }) {
        choice.button->setComponentID(choice.id);
        choice.button->setTooltip(choice.tooltip);
        // Turning on one button of a group turns off the others with the same group id under the
        // same parent, which is why each pair needs its own non-zero id.
        choice.button->setRadioGroupId(choice.group);
        addChildComponent(*choice.button);
    }

    midiTipActive.setComponentID("midiTipActive");
    midiRingActive.setComponentID("midiRingActive");
    addChildComponent(midiTipActive);
    addChildComponent(midiRingActive);
}

void GlobalConfigPanel::buildCaptions()
{
    for (const char* text : texts::captions) {
        auto caption = std::make_unique<juce::Label>(juce::String(), text);
        // The size is read before the label is stored, so numbering starts at "caption1".
        caption->setComponentID("caption" + juce::String(captions.size() + 1));
        addChildComponent(*caption);
        // The panel keeps only a plain pointer to each label, and this vector owns it. Holding the
        // labels by unique_ptr keeps their addresses fixed when the vector grows.
        captions.push_back(std::move(caption));
    }
}

// Has to run after every change to `rules`, since the controls do not watch it themselves.
void GlobalConfigPanel::applyRules()
{
    for (int index = 0; index < choices::switchFunctionCount; ++index)
        switchFunctions[static_cast<std::size_t>(index)].setEnabled(rules.switchFunctionEnabled(index));
    favoritePreset.setEnabled(rules.favoritePresetEnabled());
    // No notification is sent, because this text follows from the choices and is not an edit.
    functionDescription.setText(rules.description(), juce::dontSendNotification);
}

void GlobalConfigPanel::showPage(int pageNumber)
{
    // Any number other than 2 selects page 1, so `page` holds only 1 or 2.
    page = pageNumber == 2 ? 2 : 1;
    // Everything is hidden first, and only what is named below becomes visible again. A control
    // added to a page therefore needs a line here too.
    for (juce::Component* child : getChildren())
        child->setVisible(false);
    actions.show();
    pageOneButton.setVisible(true);
    pageTwoButton.setVisible(true);
    if (page == 1) {
        for (juce::ComboBox& section : sections)
            section.setVisible(true);
    } else {
        for (juce::ComboBox& box : switchFunctions)
            box.setVisible(true);
    }
    // The painted titles and help texts depend on `page`, and changing the children's visibility
    // alone does not guarantee that the whole panel is redrawn.
    repaint();
}

void GlobalConfigPanel::paint(juce::Graphics& g)
{
    g.fillAll(findColour(juce::ResizableWindow::backgroundColourId));
    // Both page painters rely on this colour and set only the font.
    g.setColour(juce::Colours::white);
    if (page == 1)
        paintPageOne(g);
    else
        paintPageTwo(g);
}

void GlobalConfigPanel::paintPageOne(juce::Graphics& g)
{
    const auto tops = sectionTops();
    for (std::size_t i = 0; i < tops.size(); ++i) {
        const texts::Section& section = texts::pageOneSections()[i];
        g.setFont(fontForWeight(regularWeight, titleHeight));
        // The title is 240 - 2 * 10 = 220 pixels wide and ends at x 230, 10 pixels before the
        // setting box.
        g.drawText(section.title, margin, tops[i], settingLeft - 2 * margin, rowHeight,
            juce::Justification::centredLeft, true);
        g.setFont(fontForWeight(regularWeight, helpHeight));
        int lineTop = tops[i] + rowHeight;
        for (const char* line : section.helpLines) {
            // Skipped entries do not advance lineTop, matching helpLineCount; otherwise the text
            // could run into the next section.
            if (*line == '\0')
                continue;
            g.drawFittedText(line, margin, lineTop, getWidth() - 2 * margin, helpLineHeight,
                juce::Justification::centredLeft, 1, 0.8f);
            lineTop += helpLineHeight;
        }
    }
}

void GlobalConfigPanel::paintPageTwo(juce::Graphics& g)
{
    g.setFont(fontForWeight(regularWeight, titleHeight));
    g.drawText(texts::auxSwitchesTitle, margin, contentTop, getWidth() - 2 * margin, rowHeight,
        juce::Justification::centredLeft, true);
    g.setFont(fontForWeight(regularWeight, helpHeight));
    g.drawText(texts::tipAndRingCaption, margin, switchTop(0), switchLeft - 2 * margin, rowHeight,
        juce::Justification::centredLeft, true);
    // Index 2 puts this caption beside the third switch box.
    g.drawText(texts::ringCaption, margin, switchTop(2), switchLeft - 2 * margin, rowHeight,
        juce::Justification::centredLeft, true);

    const juce::Font columnFont = fontForWeight(regularWeight, helpHeight);
    // The second column starts after the widest name, so its position follows the font and the
    // text. A widest name of 100 pixels puts it at 10 + 100 + 8 = 118, with 272 pixels left in a
    // width of 390.
    const int namesWidth = widestLine(columnFont, texts::functionNamesColumn);
    const int meaningsLeft = margin + namesWidth + columnGap;
    drawLines(g, texts::functionNamesColumn, { margin, columnsTop, namesWidth, getHeight() });
    // Both columns start at the same top with the same line height, so line n of one must belong
    // to line n of the other. The height passed is only a generous limit; whatever falls below the
    // panel is clipped.
    drawLines(g, texts::functionMeaningsColumn, { meaningsLeft, columnsTop, getWidth() - meaningsLeft, getHeight() });
}

void GlobalConfigPanel::resized()
{
    const int half = getWidth() / 2;
    pageOneButton.setBounds(0, 0, half, pageButtonHeight);
    // The second button takes the remaining width, so an odd width leaves no gap: 391 splits into
    // 195 and 196.
    pageTwoButton.setBounds(half, 0, getWidth() - half, pageButtonHeight);

    // Computed by the same function that paintPageOne uses, so each box lines up with its painted
    // title.
    const auto tops = sectionTops();
    for (std::size_t i = 0; i < sections.size(); ++i)
        sections[i].setBounds(settingLeft, tops[i], settingWidth, rowHeight);
    for (int index = 0; index < choices::switchFunctionCount; ++index)
        switchFunctions[static_cast<std::size_t>(index)].setBounds(
            switchLeft, switchTop(index), switchWidth, rowHeight);
    actions.layOut();
}

} // namespace calyra
