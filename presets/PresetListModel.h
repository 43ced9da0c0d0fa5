#pragma once

#include "device/PresetImageLayout.h"
#include "eq/PresetRecord.h"
#include "presets/PresetTitleText.h"
#include "result/Outcome.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace calyra {

// What the preset list shows and holds, without a window: the 64 rows' texts,
// the selected row, the current title a write sends, the page in view and the
// page selector.
//
// The selected row is always the preset the editors hold: a row becomes
// selected only once its preset has been read, so a failed read leaves the
// highlight, the current title and the record where they were.
class PresetListModel {
public:
    static constexpr int presetCount = PresetImageLayout::presetCount;
    static constexpr int presetsPerPage = 8;
    static constexpr int pageCount = presetCount / presetsPerPage;
    static constexpr const char* placeholderText = "< empty >";
    static constexpr const char* headerText = "PC#  Patch          Titles              Bypass";
    static constexpr const char* pageSelectorHeaderText = "Select page";

    // Reads a preset from the pedal and reports the outcome to the user;
    // nothing when the read failed.
    using ReadPreset = std::function<std::optional<OnePresetImage>(int preset)>;
    // Hands a record that was read to the editors.
    using RecordRead = std::function<void(const PresetRecord& record)>;
    // Asked before the editors leave the preset they hold: calls `leave` once
    // its edits are safe (written, or given up by the user), never when the
    // user chose to stay.
    using LeaveGuard = std::function<void(std::function<void()> leave)>;
    static constexpr const char* unsavedMark = "*";

    PresetListModel();

    void setReadPreset(ReadPreset read) { readPreset = std::move(read); }
    void setRecordRead(RecordRead read) { recordRead = std::move(read); }
    void setLeaveGuard(LeaveGuard guard) { leaveGuard = std::move(guard); }

    // Row `preset` shows `title`; it becomes the current title when the row
    // is the selected one. Out-of-range presets are ignored.
    void showTitle(int preset, const TitleBytes& title);
    // Makes `preset` the selected row and takes the current title from its text.
    void selectPreset(int preset);

    // A click on a row's number button: the selected row reads nothing;
    // another row is read, once the leave guard lets the edited preset go,
    // and when the read succeeds it is selected with the pedal's title and
    // record. True when another row was asked for.
    bool clickRow(int preset);

    // The user starts editing a row's title: another row is selected first.
    void beginTitleEdit(int preset);
    // The user committed `text` as a row's title. The selected row's edit
    // becomes the current title, every time; an edit of a row that could not
    // be selected, or of a title the field takes no key for, is undone.
    void commitTitleEdit(int preset, const std::string& text);
    // Whether a title field may hold `text`: the title rule
    // (PresetTitleText::check) for the text without its padding spaces. The
    // field refuses a key that would make it false.
    static bool acceptsTitleText(const std::string& text);
    // The same rule with its reason, which the field shows when it refuses.
    static Outcome checkTitleText(const std::string& text);

    // Whether the selected preset differs from what the pedal holds: its
    // record, or a typed title not yet written (pending).
    void showUnsaved(bool recordUnsaved, bool titleUnsaved);
    bool hasUnsavedEdits() const { return unsavedRecord || pendingTitle; }
    bool isTitlePending(int preset) const { return pendingTitle && preset == selected; }
    // The row's number button: "1" to "64", marked "10*" on the selected row
    // while its edits are not on the pedal.
    std::string numberButtonText(int preset) const;
    // The list's header line names the preset whose edits are not written.
    std::string unsavedNote() const;

    int selectedIndex() const { return selected; }
    const TitleBytes& currentTitle() const { return current; }
    const std::string& rowText(int preset) const;
    // The row's number button: "1" to "64".
    static std::string numberText(int preset) { return std::to_string(preset + 1); }
    // The row's program-change label: "PC.0" to "PC.63".
    static std::string programChangeText(int preset) { return "PC." + std::to_string(preset); }

    // Paging: the view shows one page block at a time.
    static int pageOf(int preset) { return preset / presetsPerPage; }
    int pageInView() const { return page; }
    void scrollToPage(int newPage);
    void scrollUp() { scrollToPage(page - 1); }
    void scrollDown() { scrollToPage(page + 1); }
    // The mouse wheel over the list turns pages: a page for each notch
    // (`deltaY` as the wheel reports it, up positive, a notch about 0.2);
    // the small turns of a touch pad add up to a notch first.
    void turnWheel(float deltaY);
    static constexpr float wheelNotch = 50.0f / 256.0f;

    // The page selector: its eight buttons replace the list until one of them
    // scrolls to its page and brings the list back.
    void openPageSelector() { pageSelectorOpen = true; }
    void choosePage(int newPage);
    bool isPageSelectorOpen() const { return pageSelectorOpen; }
    const char* header() const { return pageSelectorOpen ? pageSelectorHeaderText : headerText; }
    // "1 - 8" to "57 - 64".
    static std::string pageButtonText(int pageIndex);

private:
    static bool isPreset(int preset) { return preset >= 0 && preset < presetCount; }
    std::optional<OnePresetImage> read(int preset);
    void readAndSelect(int preset);

    std::array<std::string, presetCount> rows;
    int selected = 0;
    TitleBytes current {};
    int page = 0;
    bool pageSelectorOpen = false;
    float wheelRest = 0.0f; // turns not yet a whole notch
    bool unsavedRecord = false;
    bool pendingTitle = false;
    ReadPreset readPreset;
    RecordRead recordRead;
    LeaveGuard leaveGuard;
};

} // namespace calyra
