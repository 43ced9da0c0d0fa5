#pragma once

#include "history/HistoryEntry.h"
#include "result/Expected.h"
#include "result/Outcome.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace calyra {

// A pedal's history on disk. The file begins with "CLYHIST1"; then each entry
// is a frame: "CLYE", the entry's length (four bytes), the entry, and a
// CRC-32 of the entry. Frames are only ever appended, each flushed to the
// disk, under a lock of their own so that two programs changing the same
// pedal never interleave their frames or share an id.
//
// A change is written twice under one id: first as started, with the presets
// as they were, and then with how it ended. The later frame of an id stands.
//
// Damage never hides what follows it: a frame that does not check out is
// skipped and the next frame marker whose frame does is read on. The damaged
// bytes stay where they are and every reading tells them. Only a last frame
// cut short (a crash while it was written) is taken away before the next
// append, and even then its bytes are kept aside in "<file>.damaged".
//
// Ids count up for ever: the highest one given is also kept in
// "<file>.last-id", so that neither damage nor a lost file brings one back.
//
// The history is bounded: when the file holds the changes it keeps, it
// becomes the older file (the one before it goes) and a new file begins.
// Reading joins both and keeps the newest.
class HistoryFile {
public:
    static constexpr std::size_t keptEntries = 1000;

    // What a history holds.
    struct Reading {
        // Newest first, one for each change.
        std::vector<HistoryEntry> entries;
        // One line for each damaged span: "entries between change 2 and
        // change 4 could not be read: the history file is damaged at byte 160
        // (<file>)".
        std::vector<std::string> damage;
    };

    // Whether the next entry can be written.
    struct Readiness {
        // ok; fileWriteFailed with the reason and the fix when it cannot.
        Outcome outcome;
        // A file that was no history, moved here so that a new one begins;
        // told also when the new one then cannot be written.
        std::filesystem::path movedAside;
    };

    // `keep` entries at the newest; keptEntries for every pedal.
    explicit HistoryFile(std::filesystem::path file, std::size_t keep = keptEntries);

    const std::filesystem::path& path() const { return current; }
    std::filesystem::path olderPath() const;
    std::filesystem::path lastIdPath() const;
    std::filesystem::path damagedPath() const;

    // The history, or badFile when the file is not a history (it is then
    // never written).
    Expected<Reading> read() const;
    // Looks before a change whether its entry can be written: the folder
    // there or made, the file a regular file no larger than a history, open
    // for appending, and room on the disk. A file that is no history at all
    // is moved aside (to "<file>.not-a-history") and a new one begins.
    Readiness prepare() const;
    // Gives the entry the next id and appends it; fileWriteFailed with the
    // file and the reason when it cannot.
    Outcome append(HistoryEntry& entry);
    // Appends a later frame for an entry that already has its id (how the
    // change ended).
    Outcome amend(const HistoryEntry& entry);

private:
    // The file open for appending, and room on the disk for the next entry.
    Outcome openForAppending() const;
    Outcome appendFrame(HistoryEntry& entry, bool newId);

    std::filesystem::path current;
    std::size_t kept;
};

} // namespace calyra
