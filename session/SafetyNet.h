#pragma once

#include "history/HistoryEntry.h"
#include "history/HistoryFile.h"
#include "platform/UserFolders.h"
#include "result/Expected.h"
#include "session/PedalSession.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace calyra {

// What stands under every change to the pedal's presets: the presets as they
// were, kept in the pedal's history, and before a bulk overwrite or a
// firmware update an automatic backup of all presets. The window and the command
// line both take their changes through here.
//
// The pedal's history lies in the user's data folder under its serial
// number; a backup file standing in for the pedal keeps its own history
// beside it ("<file>.history") and gets no automatic backups.
class SafetyNet {
public:
    // The newest automatic backups kept for each pedal.
    static constexpr std::size_t keptBackups = 30;

    // A change under way: the entry written as started before it begins and
    // again with its end.
    struct Change {
        HistoryEntry entry;
        // The history could not be written and the user chose to go on
        // without an entry.
        bool leftOutOfHistory = false;
    };

    // The user's folders of this process, or those given (the window's).
    explicit SafetyNet(PedalSession& session);
    SafetyNet(PedalSession& session, const UserFolders& folders);

    // The history of the pedal as last identified (or of the backup file).
    const HistoryFile& history() const { return historyFile; }

    // Reads the presets a single change is about to replace (0 to the last).
    Outcome begin(ChangeKind kind, const std::vector<int>& presets, Change& change);
    // Reads all presets, keeps them in the change and, for the pedal,
    // writes them into a new automatic backup; once it is complete, the
    // oldest beyond keptBackups go, oldest by when they were written (the
    // file's own time, never the local time in its name), never the one
    // just made nor one that a history entry without its own copy of the
    // presets names. Temporaries that a killed backup left go too. The kind
    // names the change in the file's name and the status log.
    //
    // Gives the automatic backup written (none for a backup file standing in
    // for the pedal); or the read's status when the presets could not be
    // read, or fileWriteFailed when the backup could not be written, and the
    // caller then asks whether to go on without a backup.
    Expected<std::filesystem::path> protectAll(ChangeKind kind, Change& change);
    // A change without the presets read before it (the user chose to go on
    // without a backup, or a firmware update that touches no preset).
    void beginUnread(ChangeKind kind, Change& change);
    // The last step before the pedal is changed: the entry, with the presets
    // as they were, written as started, so that a program killed during the
    // change still leaves it in the history (told as interrupted). A file
    // that is no history is moved aside first, with a word in the status
    // log. fileWriteFailed with the reason and what to move aside when the
    // entry cannot be written: nothing may be changed then, unless the
    // change may go on without an entry (goOnWithoutHistory).
    Outcome start(Change& change);
    // Where the history cannot be written, start() lets the change go on
    // without an entry and says so in the status log.
    void goOnWithoutHistory() { withoutHistory = true; }
    // Writes how the change ended (after start(), its second frame; without
    // it, the whole entry). A history that cannot be written is told in the
    // status log; the change itself stands.
    void record(Change& change, const Outcome& end);

    // A firmware update as the history keeps it: the package by name and
    // SHA-256 and the version the pedal ran before. The presets read before
    // it stay in the automatic backup only, as the update replaces none.
    static void describeFirmwareUpdate(
        Change& change, const std::filesystem::path& package, const std::string& versionBefore);

    // Puts back the presets that entry `id` replaced, byte for byte, and
    // records that as a change of its own, started before its first write.
    // refused for an entry that is not there or changed no presets; an
    // interrupted change is brought back as any other.
    // `change` is the revert as recorded (empty presets when nothing was
    // written yet).
    Outcome revert(std::uint64_t id, Change& change);

private:
    std::filesystem::path automaticBackupPath(ChangeKind kind) const;
    void pruneAutomaticBackups(const std::filesystem::path& justMade) const;
    std::string serialText() const;

    PedalSession& session;
    HistoryFile historyFile;
    std::optional<std::filesystem::path> backupFolder;
    bool withoutHistory = false;
};

} // namespace calyra
