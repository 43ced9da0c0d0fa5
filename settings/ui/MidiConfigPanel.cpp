/*
 * Shows the MIDI action table one page at a time. Names and value ranges are painted as text,
 * while the CC numbers are editable child labels lying on the same rows. The labels of all pages
 * are built once and placed once per resize; a page change only switches which are visible and
 * repaints, so `page` decides both what is painted and which labels show. A typed number goes into
 * the map and is read back from it, so a label shows what the map holds.
 */
#include "settings/ui/MidiConfigPanel.h"

#include "settings/MidiActions.h"
#include "theme/TypefaceTable.h"

#include <cstdio>

namespace calyra {

namespace {

constexpr int pageButtonHeight = 28;
// Must not be 0, which JUCE takes as "no group".
constexpr int pageButtonsGroup = 0x4d43;
constexpr float textHeight = 18.0f;

constexpr int headerY = 30;
constexpr int headerHeight = 28;
constexpr int actionsX = 10;
constexpr int ccX = 185;
constexpr int rangesX = 230;
// The ranges end this far from the panel's right edge, narrowed where needed.
constexpr int rangesRightMarginPx = 6;
const juce::Colour headerColour { 0xfffe992c };

// Rows are 18 pixels apart from y 55; a stripe lies behind every other row.
constexpr int firstRowY = 55;
constexpr int rowHeight = 18;
constexpr float stripeCorner = 5.0f;
// White at alpha 0x1a, about 10 %, so a stripe only lightens the background behind the text.
const juce::Colour stripeColour { 0x1affffff };
const juce::Colour rangeColour { 0xff808080 };

// The labels span x 180 to 215: the names end where they start, and the ranges begin at 230.
constexpr int ccLabelX = 180;
constexpr int ccLabelWidth = 35;
// A long line is narrowed rather than wrapped, so each stays in its row.
constexpr float narrowestScale = 0.7f;

// One line of `text` per row, starting at x `left`.
void drawColumn(
    juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Colour colour, int left, int widthPx)
{
    g.setFont(font);
    g.setColour(colour);
    // Only the end is trimmed: an empty line further up keeps its row, so the lines below it stay
    // level with their CC labels.
    const juce::StringArray lines = juce::StringArray::fromLines(text.trimEnd());
    for (int row = 0; row < lines.size(); ++row)
        g.drawFittedText(lines[row], left, firstRowY + row * rowHeight, widthPx, rowHeight,
            juce::Justification::centredLeft, 1, narrowestScale);
}

} // namespace

juce::String MidiConfigPanel::pageButtonId(int page)
{
    return "page" + juce::String(page + 1);
}

// Takes the index over all pages and leaves it zero-based, unlike the page ids, which count from
// 1.
juce::String MidiConfigPanel::ccLabelId(int actionIndex)
{
    return "cc" + juce::String(actionIndex);
}

MidiConfigPanel::MidiConfigPanel(DiagnosticSink& diagnostics)
    : debugOutput(diagnostics)
    , actions([this] {
        // Looked up when called, so the owner may set onClose after construction; while it is
        // empty, nothing happens.
        if (onClose)
            onClose();
    })
{
    // JUCE doesn't draw what lies behind an opaque component, so paint() has to begin by filling
    // the whole area.
    setOpaque(true);
    buildPageButtons();
    buildCcLabels();
    actions.addTo(*this);
    // Calls resized() at once, which indexes the CC labels, so they must have been built by now.
    setSize(widthPx, heightPx);
    showPage(0);
}

void MidiConfigPanel::buildPageButtons()
{
    for (int index = 0; index < midiActions::pageCount; ++index) {
        juce::TextButton& button = pageButtons[static_cast<std::size_t>(index)];
        button.setButtonText(juce::String(index + 1));
        button.setComponentID(pageButtonId(index));
        button.setClickingTogglesState(true);
        // In a radio group a click on the lit button leaves it on, so the user can't turn the last
        // page off.
        button.setRadioGroupId(pageButtonsGroup);
        // The page that was lit reports a click too as the radio group
        // turns it off, before the clicked page: only a lit page is shown.
        button.onClick = [this, index] {
            if (pageButtons[static_cast<std::size_t>(index)].getToggleState())
                showPage(index);
        };
        addChildComponent(button);
    }
    // Without notification, as onClick would run showPage() while there are no CC labels yet.
    pageButtons[0].setToggleState(true, juce::dontSendNotification);
}

// Labels are appended in action order, so the index in `ccLabels` is the action index that the
// other methods use.
void MidiConfigPanel::buildCcLabels()
{
    for (int action = 0; action < map.actionCount(); ++action) {
        auto label = std::make_unique<juce::Label>();
        label->setComponentID(ccLabelId(action));
        label->setText(juce::String(map.ccNumber(action)), juce::dontSendNotification);
        label->setFont(fontForWeight(boldWeight, textHeight));
        label->setColour(juce::Label::textColourId, juce::Colours::white);
        label->setJustificationType(juce::Justification::centred);
        // One click opens the editor. The last false keeps the typed text when focus is lost, so
        // leaving the label enters the number just as Return does.
        label->setEditable(true, false, false);
        label->onTextChange = [this, action] { takeTypedNumber(action); };
        addChildComponent(*label);
        ccLabels.push_back(std::move(label));
    }
}

void MidiConfigPanel::takeTypedNumber(int actionIndex)
{
    juce::Label& label = *ccLabels[static_cast<std::size_t>(actionIndex)];
    map.assign(actionIndex, label.getText().toStdString());
    // Shows the map's number again whatever was typed, so text the map did not take does not stay.
    // Without notification, or this would call itself through onTextChange.
    label.setText(juce::String(map.ccNumber(actionIndex)), juce::dontSendNotification);
}

// An invalid number leaves `page` as it was and shows that page again: showPage(6) on page 2
// writes a line and stays on page 2.
void MidiConfigPanel::showPage(int pageNumber)
{
    if (pageNumber < 0 || pageNumber >= midiActions::pageCount) {
        // The fixed text has 35 characters and a 32-bit int at most 11, so with the terminator 47
        // of the 64 bytes are used.
        char line[64];
        std::snprintf(line, sizeof line, "Invalid page number. pageNumber: %d.\n", pageNumber);
        debugOutput.write(line);
    } else {
        page = pageNumber;
    }
    // Lights the right button also when the call came from code. The radio group turns the others
    // off, and no onClick leads back here.
    pageButtons[static_cast<std::size_t>(page)].setToggleState(true, juce::dontSendNotification);
    // The labels of different pages share the same rows, so the old page's must go before the new
    // ones show.
    for (auto& label : ccLabels)
        label->setVisible(false);
    actions.show();
    for (juce::TextButton& button : pageButtons)
        button.setVisible(true);

    const int first = midiActions::firstActionOfPage(page);
    const int count = midiActions::actionCountOfPage(page);
    for (int action = first; action < first + count; ++action)
        ccLabels[static_cast<std::size_t>(action)]->setVisible(true);
    // Names, ranges and stripes are painted from `page` and would otherwise stay those of the old
    // page.
    repaint();
}

// Opaque, as the global panel: the panel opens over the preset list and the
// header bar, and neither may show through its text or its orange headings.
void MidiConfigPanel::paint(juce::Graphics& g)
{
    g.fillAll(findColour(juce::ResizableWindow::backgroundColourId));
    const int width = getWidth();
    g.setFont(fontForWeight(boldWeight, textHeight));
    g.setColour(headerColour);
    for (const auto& [text, x] :
        { std::pair { "Actions", actionsX }, std::pair { "CC#", ccX }, std::pair { "Value Range", rangesX } })
        g.drawText(text, x, headerY, width, headerHeight, juce::Justification::centredLeft, true);

    const int count = midiActions::actionCountOfPage(page);
    g.setColour(stripeColour);
    // Rows 0, 2, 4 and so on get a stripe: 5 actions give three, at y 55, 91 and 127.
    for (int stripe = 0; 2 * stripe < count; ++stripe)
        g.fillRoundedRectangle(0.0f, static_cast<float>(firstRowY + 2 * rowHeight * stripe), static_cast<float>(width),
            static_cast<float>(rowHeight), stripeCorner);

    drawColumn(g, midiActions::pageNamesText(page), fontForWeight(regularWeight, textHeight), juce::Colours::white,
        actionsX, ccLabelX - actionsX);
    // At the panel's width of 390 this leaves 390 - 230 - 6 = 154 pixels for a range.
    drawColumn(g, midiActions::pageRangesText(page), fontForWeight(lightWeight, textHeight), rangeColour, rangesX,
        width - rangesX - rangesRightMarginPx);
}

void MidiConfigPanel::resized()
{
    const int buttonWidth = getWidth() / midiActions::pageCount;
    for (std::size_t index = 0; index < pageButtons.size(); ++index)
        pageButtons[index].setBounds(static_cast<int>(index) * buttonWidth, 0, buttonWidth, pageButtonHeight);

    // Hidden pages are laid out too, so showPage() need not place anything.
    for (int pageIndex = 0; pageIndex < midiActions::pageCount; ++pageIndex) {
        const int first = midiActions::firstActionOfPage(pageIndex);
        const int count = midiActions::actionCountOfPage(pageIndex);
        for (int row = 0; row < count; ++row)
            ccLabels[static_cast<std::size_t>(first + row)]->setBounds(
                ccLabelX, firstRowY + row * rowHeight, ccLabelWidth, rowHeight);
    }
    actions.layOut();
}

} // namespace calyra
