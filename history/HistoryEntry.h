#pragma once

#include "device/PedalGeometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace calyra {

// What a change did to the pedal.
enum class ChangeKind : std::uint8_t {
    write = 1,
    rename = 2,
    swap = 3,
    restore = 4,
    factoryReset = 5,
    libraryUpdate = 6,
    revert = 7,
    firmwareUpdate = 8,
    // The two presets of a swap cut short, written back from its recovery file.
    swapRestore = 9,
};

// How the change ended.
enum class ChangeEnd : std::uint8_t {
    completed = 1,
    failed = 2,
    // Stopped by the user between two exchanges.
    stopped = 3,
    // Written before the change begins, with the presets as they were; a
    // later entry of the same id tells how it ended. One that never got its
    // end was cut short (the program killed, the computer off) or is still
    // under way in another program.
    started = 4,
};

// One preset as it was before a change: its number (0 to the last), its
// title and its record, exactly as the pedal held them.
struct PresetBefore {
    static constexpr std::size_t titleSize = PedalGeometry::titleSize;
    static constexpr std::size_t recordSize = PedalGeometry::blockSize;

    using Title = std::array<std::uint8_t, titleSize>;
    using Record = std::array<std::uint8_t, recordSize>;

    int number = 0;
    Title title {};
    Record record {};
};

// One change to a pedal, as its history keeps it.
struct HistoryEntry {
    // Counts up from 1 in each history; never reused.
    std::uint64_t id = 0;
    // Seconds since 1970-01-01 00:00 UTC.
    std::int64_t timeSeconds = 0;
    std::string serial;
    ChangeKind operation = ChangeKind::write;
    std::vector<PresetBefore> presets;
    // The file a restore came from, the automatic backup made before, the
    // entry a revert brought back: what the user needs to follow the change.
    std::string source;
    std::string automaticBackup;
    std::uint64_t revertedId = 0;
    // Firmware updates: the versions before and after, the package and its SHA-256.
    std::string firmwareBefore;
    std::string firmwareAfter;
    std::string packageName;
    std::string packageSha256;
    ChangeEnd end = ChangeEnd::completed;
    // Why a change failed or where it was stopped.
    std::string endDetail;
};

// The words the history shows: "write", "rename", "swap", "restore",
// "factory-reset", "library-update", "revert", "firmware-update", "restore-swap".
std::string changeKindWord(ChangeKind kind);
// "completed", "failed", "stopped", and "interrupted" for a change started
// whose end was never written.
std::string changeEndWord(ChangeEnd end);
// A kind from its stored number; empty for a number no kind has.
std::optional<ChangeKind> changeKindFromNumber(std::uint8_t number);
std::optional<ChangeEnd> changeEndFromNumber(std::uint8_t number);
// "2026-12-16T03:49:23Z".
std::string utcTimeText(std::int64_t timeSeconds);

} // namespace calyra
