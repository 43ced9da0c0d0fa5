/*
 * Keeps the list's row texts, selection, current title and page, and reaches the pedal and the
 * editors only through callbacks. A click runs from clickRow through the leave guard, if one is
 * set, to readAndSelect, which moves the selection only after a successful read and then hands the
 * record on. Paging is separate state: the wheel and the page selector change the page and leave
 * the selection alone.
 */
#include "presets/PresetListModel.h"

namespace calyra {

PresetListModel::PresetListModel()
{
    rows.fill(placeholderText);
    selectPreset(0);
}

void PresetListModel::showTitle(int preset, const TitleBytes& title)
{
    if (!isPreset(preset))
        return;
    rows[static_cast<std::size_t>(preset)] = PresetTitleText::labelText(title);
    if (preset == selected)
        current = title;
}

void PresetListModel::selectPreset(int preset)
{
    if (!isPreset(preset))
        return;
    selected = preset;
    std::string& row = rows[static_cast<std::size_t>(preset)];
    current = PresetTitleText::fromLabelText(row);
    // Writing the row back keeps text and title in step: a row that stopped at a zero byte, say "
    // AB", returns with its title padded with spaces to 14 bytes.
    row = PresetTitleText::labelText(current);
}

std::optional<OnePresetImage> PresetListModel::read(int preset)
{
    if (!isPreset(preset) || !readPreset)
        return std::nullopt;
    return readPreset(preset);
}

bool PresetListModel::clickRow(int preset)
{
    if (preset == selected || !isPreset(preset))
        return false;
    // The guard may call the function later or not at all, so this model must outlive it, and the
    // true returned below does not tell whether the row was read.
    if (leaveGuard)
        leaveGuard([this, preset] { readAndSelect(preset); });
    else
        readAndSelect(preset);
    return true;
}

void PresetListModel::readAndSelect(int preset)
{
    const std::optional<OnePresetImage> image = read(preset);
    if (!image)
        return;
    // Selecting comes first so that showTitle finds the row selected and stores the pedal's exact
    // bytes as the current title; the other way round, zero bytes would come back as spaces.
    selectPreset(preset);
    showTitle(preset, PresetTitleText::ofOnePreset(*image));
    if (recordRead)
        recordRead(PresetRecord(image->data()));
}

void PresetListModel::showUnsaved(bool recordUnsaved, bool titleUnsaved)
{
    unsavedRecord = recordUnsaved;
    pendingTitle = titleUnsaved;
}

std::string PresetListModel::numberButtonText(int preset) const
{
    const std::string number = numberText(preset);
    return preset == selected && hasUnsavedEdits() ? number + unsavedMark : number;
}

std::string PresetListModel::unsavedNote() const
{
    if (!hasUnsavedEdits())
        return {};
    const std::string what = unsavedRecord && pendingTitle ? "edits and title" : pendingTitle ? "title" : "edits";
    return std::string(unsavedMark) + " " + numberText(selected) + ": " + what + " not written to the pedal";
}

void PresetListModel::beginTitleEdit(int preset)
{
    clickRow(preset);
}

void PresetListModel::commitTitleEdit(int preset, const std::string& text)
{
    if (!isPreset(preset))
        return;
    // An edit of a row that is not selected is not taken: the row keeps the
    // text it had.
    if (preset != selected || !acceptsTitleText(text))
        return;
    // Nothing but padding can be cut here, since the check has held the text without its trailing
    // spaces to titleSize bytes.
    current = PresetTitleText::fromText(text);
    rows[static_cast<std::size_t>(preset)] = PresetTitleText::labelText(current);
}

bool PresetListModel::acceptsTitleText(const std::string& text)
{
    return checkTitleText(text).succeeded();
}

Outcome PresetListModel::checkTitleText(const std::string& text)
{
    // Text of spaces alone is checked as an empty title, which passes.
    const std::size_t end = text.find_last_not_of(' ');
    return PresetTitleText::check(end == std::string::npos ? std::string() : text.substr(0, end + 1));
}

const std::string& PresetListModel::rowText(int preset) const
{
    return rows.at(static_cast<std::size_t>(std::clamp(preset, 0, presetCount - 1)));
}

void PresetListModel::scrollToPage(int newPage)
{
    page = std::clamp(newPage, 0, pageCount - 1);
}

void PresetListModel::turnWheel(float deltaY)
{
    // A turn the other way starts counting afresh.
    if ((deltaY > 0.0f) != (wheelRest > 0.0f))
        wheelRest = 0.0f;
    wheelRest += deltaY;
    // A little short of a whole notch counts, for wheels that report a notch
    // a shade under it.
    constexpr float counted = wheelNotch * 0.9f;
    // A notch is 0.1953 and counts from 0.1758: two turns of 0.1 make one page and leave 0.0047,
    // and a single turn of 0.4 makes two pages.
    while (wheelRest >= counted) {
        scrollUp();
        wheelRest -= wheelNotch;
    }
    while (wheelRest <= -counted) {
        scrollDown();
        wheelRest += wheelNotch;
    }
}

void PresetListModel::choosePage(int newPage)
{
    scrollToPage(newPage);
    pageSelectorOpen = false;
}

std::string PresetListModel::pageButtonText(int pageIndex)
{
    const int first = pageIndex * presetsPerPage + 1;
    return std::to_string(first) + " - " + std::to_string(first + presetsPerPage - 1);
}

} // namespace calyra
