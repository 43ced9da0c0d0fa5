#pragma once

#include "history/HistoryEntry.h"

#include <string>

namespace calyra {

// How a history entry reads in a list, the same in the window and the
// command line: "12  2026-12-16T04:10:05Z  rename  completed  preset 5 'Lead'".
class HistoryWords {
public:
    static std::string line(const HistoryEntry& entry);
    // The same line with the entry's time as `timeText`: the window shows it
    // in the user's local time.
    static std::string line(const HistoryEntry& entry, const std::string& timeText);
    // What the change replaced or did: the presets with their titles before,
    // the versions of an update, the change a revert brought back, the
    // automatic backup ("no longer there" once it is gone), why it failed.
    static std::string whatChanged(const HistoryEntry& entry);
    // A title as the user reads it.
    static std::string title(const PresetBefore& preset);
};

} // namespace calyra
