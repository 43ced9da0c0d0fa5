/*
 * Turns one history entry into the text a list shows for it. The longer line() sets the id, the
 * given time and the padded kind and ending before what whatChanged() tells; the shorter one only
 * supplies the time as UTC. Nothing is kept between calls, but whatChanged() looks at the disk for
 * the automatic backup.
 */
#include "history/HistoryWords.h"

#include "presets/PresetTitleText.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace calyra {

std::string HistoryWords::title(const PresetBefore& preset)
{
    return PresetTitleText::trimmed(preset.title);
}

std::string HistoryWords::whatChanged(const HistoryEntry& entry)
{
    constexpr std::size_t presetsNamed = 4;
    std::string words;
    if (entry.presets.size() > presetsNamed)
        words = std::to_string(entry.presets.size()) + " presets";
    // Runs only for up to four presets; five or more were already counted above. Stored numbers
    // start at zero: numbers 4 and 5 read "preset 5 'Lead', 6 'Pad'".
    for (std::size_t i = 0; entry.presets.size() <= presetsNamed && i < entry.presets.size(); ++i)
        words += (i == 0 ? "preset " : ", ") + std::to_string(entry.presets[i].number + 1) + " '"
            + title(entry.presets[i]) + "'";
    if (entry.operation == ChangeKind::firmwareUpdate)
        words += (words.empty() ? "" : "; ") + entry.firmwareBefore + " -> "
            + (entry.firmwareAfter.empty() ? "?" : entry.firmwareAfter) + " (" + entry.packageName + ")";
    if (entry.revertedId != 0)
        words += "; brought back change " + std::to_string(entry.revertedId);
    if (!entry.automaticBackup.empty()) {
        std::error_code error;
        const bool there = std::filesystem::exists(std::filesystem::path(entry.automaticBackup), error);
        // If the check itself fails, the backup is not declared gone.
        words += "; backup " + entry.automaticBackup + (there || error ? "" : " (no longer there)");
    }
    if (!entry.endDetail.empty())
        words += "; " + entry.endDetail;
    return words;
}

std::string HistoryWords::line(const HistoryEntry& entry)
{
    return line(entry, utcTimeText(entry.timeSeconds));
}

std::string HistoryWords::line(const HistoryEntry& entry, const std::string& timeText)
{
    char number[32];
    // Id 12 becomes "  12  ", so ids up to 9999 keep the columns aligned.
    std::snprintf(number, sizeof number, "%4llu  ", static_cast<unsigned long long>(entry.id));
    char kindAndEnd[48];
    std::snprintf(kindAndEnd, sizeof kindAndEnd, "  %-15s %-9s ", changeKindWord(entry.operation).c_str(),
        changeEndWord(entry.end).c_str());
    return number + timeText + kindAndEnd + whatChanged(entry);
}

} // namespace calyra
