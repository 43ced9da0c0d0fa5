#pragma once

#include "history/HistoryEntry.h"
#include "history/HistoryFile.h"
#include "platform/UserFolders.h"
#include "result/Outcome.h"
#include "session/PedalSession.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace calyra {

// What stands under every change to the pedal's presets: the presets as they
// were, kept in the pedal's history, and before a bulk overwrite or a
// firmware update an automatic backup of all 64. The window and the command
// line both take their changes through here.
//
// The pedal's history lies in the user's data folder under its serial
// number; a backup file standing in for the pedal keeps its own history
// beside it ("<file>.history") and gets no automatic backups.
class SafetyNet {
public:
    // The newest automatic backups kept for each pedal.
    static constexpr std::size_t keptBackups = 30;

    // A change under way: the entry that will be recorded once it ends.
    struct Change {
        HistoryEntry entry;
    };

    // What protecting a bulk overwrite gave.
    struct Protection {
        // ok; the read's status when the presets could not be read, or
        // fileWriteFailed when the backup could not be written. The caller
        // then asks whether to go on without a backup.
        Outcome outcome;
        // The automatic backup written; empty for a backup file standing in
        // for the pedal, or when none could be made.
        std::filesystem::path backupFile;
    };

    // The user's folders of this process, or those given (the window's).
    explicit SafetyNet(PedalSession& session);
    SafetyNet(PedalSession& session, const UserFolders& folders);

    // The history of the pedal as last identified (or of the backup file).
    const HistoryFile& history() const { return historyFile; }

    // Reads the presets a single change is about to replace (0 to 63).
    Outcome begin(ChangeKind kind, const std::vector<int>& presets, Change& change);
    // Reads all 64 presets, keeps them in the change and, for the pedal,
    // writes them into a new automatic backup, older ones beyond keptBackups
    // removed once it is complete; the kind names the change in the file's
    // name and the status log.
    Protection protectAll(ChangeKind kind, Change& change);
    // A change without the presets read before it (the user chose to go on
    // without a backup, or a firmware update that touches no preset).
    void beginUnread(ChangeKind kind, Change& change);
    // Appends the change with how it ended. A history that cannot be written
    // is told in the status log; the change itself stands.
    void record(Change& change, const Outcome& end);

    // A firmware update as the history keeps it: the package by name and
    // SHA-256 and the version the pedal ran before. The presets read before
    // it stay in the automatic backup only, as the update replaces none.
    static void describeFirmwareUpdate(
        Change& change, const std::filesystem::path& package, const std::string& versionBefore);

    // Puts back the presets that entry `id` replaced, byte for byte, and
    // records that as a change of its own. refused for an entry that is not
    // there or changed no presets.
    // `change` is the revert as recorded (empty presets when nothing was
    // written yet).
    Outcome revert(std::uint64_t id, Change& change);

private:
    std::filesystem::path automaticBackupPath(ChangeKind kind) const;
    void pruneAutomaticBackups() const;
    std::string serialText() const;

    PedalSession& session;
    HistoryFile historyFile;
    std::optional<std::filesystem::path> backupFolder;
};

} // namespace calyra
