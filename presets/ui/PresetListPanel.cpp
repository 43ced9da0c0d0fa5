/*
 * Draws the pedal's presets as rows on one tall content component, of which a viewport shows a
 * page at a time. `list`, a PresetListModel, holds the selection, the page in view and the typed
 * titles; clicks, wheel turns and edits change it first, and refresh then copies its state into
 * the components. Title edits pass through an input filter before they reach the list. The page
 * selector takes the place of the viewport and its controls while it is open. Rows must exist
 * before the first refresh, which visits them all.
 */
#include "presets/ui/PresetListPanel.h"

#include "theme/TypefaceTable.h"

namespace calyra {

namespace {

constexpr int headerRightMarginPx = 20;

// Colours are written as alpha, red, green, blue; 0xff is opaque.
const juce::Colour accent { 0xfffe992c };
const juce::Colour unselectedTitleBackground { 0xff2c2c2c };
const juce::Colour titleText { 0xfff5f5f5 };
const juce::Colour listBackground { 0xff222222 };
const juce::Colour scrollThumb { 0xff244f55 };
constexpr float titleHeightPx = 18.0f;
constexpr float unsavedNoteHeightPx = 14.0f;

// Geometry of the rows inside the content component.
constexpr int programChangeX = 0;
// The columns span 0 to 55, 45 to 83, 83 to 203 and 203 to 241. The first two overlap by 10
// pixels, where the number button lies on top because buildRow adds it after the label.
constexpr int programChangeWidth = 55;
constexpr int numberX = 45;
constexpr int numberWidth = 38;
constexpr int titleX = 83;
constexpr int titleWidth = 120;
constexpr int bypassX = titleX + titleWidth;
constexpr int bypassWidth = 38;

// Position inside the content, not the panel: with eight presets to a page, preset 10 is slot 2 of
// page 1 and lies at one page height plus two row heights.
int rowY(int preset)
{
    const int page = PresetListModel::pageOf(preset);
    const int slot = preset % PresetListModel::presetsPerPage;
    return page * PresetListPanel::pageHeightPx + slot * PresetListPanel::rowHeightPx;
}

// Buttons of a page block join their neighbours above and below.
int joinedEdges(int preset, int sideEdge)
{
    // The first slot of a page joins only downwards and the last only upwards, so each page looks
    // like a closed block.
    const int slot = preset % PresetListModel::presetsPerPage;
    int edges = sideEdge;
    if (slot != 0)
        edges |= juce::Button::ConnectedOnTop;
    if (slot != PresetListModel::presetsPerPage - 1)
        edges |= juce::Button::ConnectedOnBottom;
    return edges;
}

// Takes typed or pasted text only where the title it makes is kept whole,
// and tells why when it refuses.
class TitleInputFilter final : public juce::TextEditor::InputFilter {
public:
    explicit TitleInputFilter(std::function<void(const std::string& reason)> refusedWith)
        : refused(std::move(refusedWith))
    {
    }

    juce::String filterNewText(juce::TextEditor& editor, const juce::String& newInput) override
    {
        // Works out the text as it would be after the input. With "Lead", the selection 1 to 3 and
        // the input "o", the result is "L" + "o" + "d". Checking the input alone would miss what
        // is already in the field.
        const juce::Range<int> replaced = editor.getHighlightedRegion();
        const juce::String text = editor.getText();
        const juce::String result
            = text.substring(0, replaced.getStart()) + newInput + text.substring(replaced.getEnd());
        const Outcome checked = PresetListModel::checkTitleText(result.toStdString());
        if (checked.succeeded())
            return newInput;
        if (refused)
            refused(checked.context());
        // An empty string inserts nothing: a paste that does not fit is refused whole, not cut to
        // length.
        return {};
    }

private:
    std::function<void(const std::string& reason)> refused;
};

} // namespace

PresetListPanel::PresetListPanel()
{
    // Must come before the refresh at the end, which dereferences each row.
    for (int preset = 0; preset < PresetListModel::presetCount; ++preset)
        buildRow(preset);
    content.setSize(contentWidthPx, contentHeightPx);
    // The false keeps the viewport from deleting `content`, which it does not own.
    viewport.setViewedComponent(&content, false);
    // With both bars off, the viewport does not scroll by the wheel itself but passes the event up
    // to this panel's mouseWheelMove.
    viewport.setScrollBarsShown(false, false);
    // The list moves a page at a time with its own buttons, not with keys.
    viewport.setWantsKeyboardFocus(false);
    viewport.getVerticalScrollBar().setColour(juce::ScrollBar::thumbColourId, scrollThumb);
    addAndMakeVisible(viewport);

    pageUp.setComponentID("pageUp");
    pageDown.setComponentID("pageDown");
    pageUp.onClick = [this] {
        list.scrollUp();
        refresh();
    };
    pageDown.onClick = [this] {
        list.scrollDown();
        refresh();
    };
    addAndMakeVisible(pageUp);
    addAndMakeVisible(pageDown);

    pageSelector.setComponentID("pageSelector");
    pageSelector.setTooltip("Choose a page of eight presets");
    pageSelector.onClick = [this] { showPageSelector(true); };
    addAndMakeVisible(pageSelector);
    for (int page = 0; page < PresetListModel::pageCount; ++page) {
        juce::TextButton& button = pageButtons[static_cast<std::size_t>(page)];
        button.setButtonText(PresetListModel::pageButtonText(page));
        button.setComponentID(pageButtonId(page));
        // The page is chosen first, because showPageSelector ends in a refresh that scrolls to the
        // list's page in view.
        button.onClick = [this, page] {
            list.choosePage(page);
            showPageSelector(false);
        };
        // Added hidden; showPageSelector makes the page buttons visible.
        addChildComponent(button);
    }
    refresh();
}

PresetListPanel::~PresetListPanel() = default;

// The parts belong to the Row kept in `rows`; `content` only displays them. The callbacks capture
// the preset number and find the row through it.
void PresetListPanel::buildRow(int preset)
{
    auto row = std::make_unique<Row>();
    const int y = rowY(preset);

    row->programChange.setText(PresetListModel::programChangeText(preset), juce::dontSendNotification);
    row->programChange.setEditable(false);
    row->programChange.setBounds(programChangeX, y, programChangeWidth, rowHeightPx);

    row->number.setButtonText(PresetListModel::numberText(preset));
    row->number.setComponentID(numberButtonId(preset));
    // A click flips the button before onClick runs. Clicking the selected row would turn it off,
    // but the refresh in numberClicked sets the state from the list again.
    row->number.setClickingTogglesState(true);
    row->number.setColour(juce::TextButton::buttonOnColourId, accent);
    row->number.setConnectedEdges(joinedEdges(preset, juce::Button::ConnectedOnRight));
    row->number.setBounds(numberX, y, numberWidth, rowHeightPx);
    row->number.onClick = [this, preset] { numberClicked(preset); };

    Input& title = row->title;
    title.setComponentID(titleLabelId(preset));
    title.setJustificationType(juce::Justification::centredLeft);
    // In order: no editing on a single click, editing on a double click, and losing the focus
    // keeps the typed text.
    title.setEditable(false, true, false);
    title.setColour(juce::Label::textColourId, titleText);
    title.setColour(juce::Label::textWhenEditingColourId, juce::Colours::white);
    title.setBounds(titleX, y, titleWidth, rowHeightPx);
    title.onEditorShow = [this, preset] { beginTitleEdit(preset); };
    title.onTitleRefused = [this](const std::string& reason) {
        if (onLogLine)
            onLogLine("Title refused: " + reason + ".");
    };
    // The list takes the text before refresh, which writes the row's text back from the list and
    // sets editArmed again from the selection. onTitleTyped comes last, so the owner finds the
    // list up to date.
    title.onTextChange = [this, preset] {
        Input& edited = rows[static_cast<std::size_t>(preset)]->title;
        edited.editArmed = false;
        list.commitTitleEdit(preset, edited.getText().toStdString());
        refresh();
        if (onTitleTyped)
            onTitleTyped();
    };

    row->bypass.setButtonText("B");
    row->bypass.setComponentID(bypassButtonId(preset));
    row->bypass.setColour(juce::TextButton::buttonOnColourId, accent);
    row->bypass.setConnectedEdges(joinedEdges(preset, juce::Button::ConnectedOnLeft));
    row->bypass.setBounds(bypassX, y, bypassWidth, rowHeightPx);
    row->bypass.setEnabled(false);
    row->bypass.setTooltip(bypassTooltip);

    for (juce::Component* part :
        { static_cast<juce::Component*>(&row->programChange), static_cast<juce::Component*>(&row->number),
            static_cast<juce::Component*>(&row->title), static_cast<juce::Component*>(&row->bypass) })
        content.addAndMakeVisible(part);
    rows[static_cast<std::size_t>(preset)] = std::move(row);
}

void PresetListPanel::beginTitleEdit(int preset)
{
    // The list learns of the edit before refresh reads from it. The refresh leaves the open
    // field's text alone, so the text is set below.
    list.beginTitleEdit(preset);
    refresh();
    juce::TextEditor* field = rows[static_cast<std::size_t>(preset)]->title.getCurrentTextEditor();
    if (field == nullptr)
        return;
    // The field holds the title alone, without the space the row shows
    // before it, so that all 14 bytes are the user's.
    const std::string shown = PresetTitleText::trimmed(PresetTitleText::fromLabelText(list.rowText(preset)));
    field->setText(juce::String::fromUTF8(shown.c_str()), false);
    // With everything selected, the first key typed replaces the old title.
    field->selectAll();
}

void PresetListPanel::numberClicked(int preset)
{
    list.clickRow(preset);
    refresh();
}

juce::TextEditor* PresetListPanel::Input::createEditorComponent()
{
    juce::TextEditor* titleEditor = juce::Label::createEditorComponent();
    // The editor deletes the filter, as the true below asks. The callback is looked up at each
    // refusal, so it may be set after the editor was made.
    titleEditor->setInputFilter(new TitleInputFilter([this](const std::string& reason) {
        if (onTitleRefused)
            onTitleRefused(reason);
    }),
        true);
    return titleEditor;
}

void PresetListPanel::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (list.isPageSelectorOpen())
        return;
    // A turn may leave the page as it was; all rows are then spared a refresh. For a reversed
    // wheel the sign is flipped, so a deltaY of 0.2 counts as -0.2.
    const int pageBefore = list.pageInView();
    list.turnWheel(wheel.isReversed ? -wheel.deltaY : wheel.deltaY);
    if (list.pageInView() != pageBefore)
        refresh();
}

void PresetListPanel::styleTitle(int preset, bool selected)
{
    Input& title = rows[static_cast<std::size_t>(preset)]->title;
    title.setColour(juce::Label::backgroundColourId, selected ? accent : unselectedTitleBackground);
    // A typed title not yet on the pedal is set apart in italics.
    const bool pending = list.isTitlePending(preset);
    // Weight shows the selection and italics a pending title, so a row can have both.
    juce::Font font = fontForWeight(selected ? boldWeight : regularWeight, titleHeightPx);
    title.setFont(pending ? font.italicised() : font);
    title.setTooltip(pending ? pendingTitleTooltip : "");
    title.editArmed = selected;
}

// Brings the components in line with `list` and has to follow each change that shows. Texts and
// toggle states are set without notification: a title's onTextChange would commit the text and
// call refresh again.
void PresetListPanel::refresh()
{
    for (int preset = 0; preset < PresetListModel::presetCount; ++preset) {
        Row& row = *rows[static_cast<std::size_t>(preset)];
        const bool selected = preset == list.selectedIndex();
        row.number.setToggleState(selected, juce::dontSendNotification);
        row.number.setButtonText(list.numberButtonText(preset));
        styleTitle(preset, selected);
        // A row being edited keeps its text, or a refresh would interfere with what the user is
        // typing.
        if (!row.title.isBeingEdited())
            row.title.setText(juce::String::fromUTF8(list.rowText(preset).c_str()), juce::dontSendNotification);
        // Tab visits the page in view, not the 56 presets scrolled out of it.
        const bool inView = PresetListModel::pageOf(preset) == list.pageInView();
        row.number.setWantsKeyboardFocus(inView);
        row.title.setWantsKeyboardFocus(inView);
    }
    viewport.setViewPosition(0, list.pageInView() * pageHeightPx);
    pageSelector.setButtonText(PresetListModel::pageButtonText(list.pageInView()));
    // The header and the unsaved note are drawn by paint from the list, so they change only with a
    // repaint.
    repaint();
}

// Only opening is told to the list here. On closing, the page button's click has already called
// choosePage.
void PresetListPanel::showPageSelector(bool show)
{
    if (show)
        list.openPageSelector();
    viewport.setVisible(!show);
    pageUp.setVisible(!show);
    pageDown.setVisible(!show);
    pageSelector.setVisible(!show);
    for (juce::TextButton& button : pageButtons)
        button.setVisible(show);
    refresh();
}

void PresetListPanel::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour(pageUp.findColour(juce::TextButton::buttonColourId));
    g.fillRoundedRectangle(bounds.withHeight(std::min(bounds.getHeight(), 100.0f)), 5.0f);
    // The list background is painted over the header's lower part. In a panel 350 high the header
    // fills 0 to 100 and the list starts at 58, which hides the header's rounded lower corners.
    // The minimum keeps both inside a lower panel.
    const float listHeight = std::min(bounds.getHeight(), 292.0f);
    g.setColour(listBackground);
    g.fillRoundedRectangle(bounds.withTop(bounds.getBottom() - listHeight), 4.0f);

    g.setColour(pageUp.findColour(juce::TextButton::textColourOnId));
    g.setFont(fontForWeight(mediumWeight, 18.0f));
    // Narrowed a little rather than cut, so "Bypass" stays whole.
    g.drawFittedText(
        list.header(), 15, 10, getWidth() - headerRightMarginPx, 28, juce::Justification::topLeft, 1, 0.8f);
    if (!list.isPageSelectorOpen()) {
        g.setFont(fontForWeight(mediumWeight, unsavedNoteHeightPx));
        g.drawText(list.unsavedNote(), 15, 34, getWidth() - 15, 18, juce::Justification::centredLeft, true);
    }
}

void PresetListPanel::resized()
{
    content.setBounds(0, 26, contentWidthPx, contentHeightPx);
    viewport.setBounds(5, 53, 265, 244);
    // The controls straddle the viewport's lower edge at 297, from 287 to 307. The selector ends
    // at 186, 4 pixels left of the up button.
    pageUp.setBounds(190, viewport.getBottom() - 10, 28, 20);
    pageDown.setBounds(pageUp.getRight(), pageUp.getY(), 28, 20);
    pageSelector.setBounds(pageUp.getX() - 80, pageUp.getY(), 76, 20);

    // The page buttons: two columns of four over the list's area, each inset.
    const auto area = getLocalBounds().removeFromBottom(std::min(getHeight(), 282));
    // Whole-pixel cells: an area of 270 by 282 gives cells of 135 by 70, and buttons of 115 by 50
    // after the inset of 10 on each side.
    const int cellWidth = area.getWidth() / 2;
    const int cellHeight = area.getHeight() / 4;
    for (int page = 0; page < PresetListModel::pageCount; ++page) {
        const int column = page / 4;
        const int line = page % 4;
        pageButtons[static_cast<std::size_t>(page)].setBounds(juce::Rectangle<int>(
            area.getX() + column * cellWidth, area.getY() + line * cellHeight, cellWidth, cellHeight)
                                                                  .reduced(10));
    }
    // Comes last because setting the bounds of `content` above moved it; this puts the page in
    // view back at the top.
    viewport.setViewPosition(0, list.pageInView() * pageHeightPx);
}

} // namespace calyra
