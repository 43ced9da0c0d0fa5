#pragma once

#include "history/HistoryEntry.h"
#include "result/Outcome.h"

#include <cstddef>
#include <filesystem>
#include <vector>

namespace calyra {

// A pedal's history on disk. The file begins with "CLYHIST1"; then each entry
// is a frame: "CLYE", the entry's length (four bytes), the entry, and a
// CRC-32 of the entry. Entries are only ever appended, each flushed to the
// disk, so a crash can tear no more than the last one: a frame that does not
// check out ends the reading and is cut off before the next append.
//
// The history is bounded: when the file holds the entries it keeps, it
// becomes the older file (the one before it goes) and a new file begins.
// Reading joins both and keeps the newest.
class HistoryFile {
public:
    static constexpr std::size_t keptEntries = 1000;

    struct Reading {
        // ok; badFile when the file is not a history (it is then never written).
        Outcome outcome;
        // Newest first.
        std::vector<HistoryEntry> entries;
    };

    // `keep` entries at the newest; keptEntries for every pedal.
    explicit HistoryFile(std::filesystem::path file, std::size_t keep = keptEntries);

    const std::filesystem::path& path() const { return current; }
    std::filesystem::path olderPath() const;

    Reading read() const;
    // Gives the entry the next id and appends it; fileWriteFailed with the
    // file and the reason when it cannot.
    Outcome append(HistoryEntry& entry);

private:
    std::filesystem::path current;
    std::size_t kept;
};

} // namespace calyra
