/*
 * Keeps the presets a change is about to overwrite, so that they can be written back later. A
 * caller fills a Change through begin, beginUnread or protectAll, passes it to start before the
 * pedal is written and to record once the outcome is known. The entry inside the Change carries
 * the state between these calls: a nonzero id tells record that the entry is already in the
 * history file and has to be amended, not appended. revert goes through the same begin, start and
 * record steps itself, so a revert is an entry like the others.
 */
#include "session/SafetyNet.h"

#include "files/AtomicFileWriter.h"
#include "history/Sha256.h"
#include "platform/StopRequests.h"
#include "platform/UserFolders.h"
#include "presets/BackupImage.h"
#include "presets/BackupNaming.h"
#include "presets/BackupWriter.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <set>
#include <system_error>

namespace calyra {

namespace {

using Prefix = StatusLog::Prefix;

std::int64_t secondsNow()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string serialOf(const PedalSession& session)
{
    // Reads up to the first zero byte, so the identity's serial array must hold a terminator.
    return std::string(session.identity().serialNumber.data());
}

std::filesystem::path historyPathOf(const PedalSession& session, const UserFolders& folders)
{
    if (session.standIn()) {
        // The suffix is appended to the whole name, without replacing the extension: "live.bkp"
        // gives "live.bkp.history".
        std::filesystem::path beside = session.standIn()->file;
        beside += ".history";
        return beside;
    }
    return (std::filesystem::path(folders.dataFolder()) / "history" / (serialOf(session) + ".history"))
        .lexically_normal();
}

// Cuts one preset out of the image of all slots. `preset` counts from 0 and must be below
// presetCount, as the copies check no bounds; the record and the title lie at separate offsets.
PresetBefore presetOfSlots(const SlotImage& slots, int preset)
{
    PresetBefore before;
    before.number = preset;
    std::memcpy(before.record.data(), slots.data() + PresetImageLayout::slotOffset(preset), before.record.size());
    std::memcpy(before.title.data(), slots.data() + PresetImageLayout::titleSlotOffset(preset), before.title.size());
    return before;
}

// Stored numbers count from 0 and users count from 1: a single entry with number 4 reads "preset
// 5", three entries read "3 presets".
std::string presetWords(const std::vector<PresetBefore>& presets)
{
    if (presets.size() == 1)
        return "preset " + std::to_string(presets.front().number + 1);
    return std::to_string(presets.size()) + " presets";
}

} // namespace

SafetyNet::SafetyNet(PedalSession& protectedSession)
    : SafetyNet(protectedSession, UserFolders(UserFolders::Environment::current()))
{
}

SafetyNet::SafetyNet(PedalSession& protectedSession, const UserFolders& folders)
    : session(protectedSession)
    , historyFile(historyPathOf(protectedSession, folders))
{
    if (!session.standIn())
        backupFolder = std::filesystem::path(folders.automaticBackupFolder()).lexically_normal();
}

std::string SafetyNet::serialText() const
{
    return session.standIn() ? session.standIn()->fileName : serialOf(session);
}

// Has to follow protectAll or beginUnread, as both reset the entry. Clearing the presets also
// makes pruneAutomaticBackups keep the backup this entry names, since the entry then has no copy
// of its own. A package that cannot be hashed does not stop the update from being described.
void SafetyNet::describeFirmwareUpdate(
    Change& change, const std::filesystem::path& package, const std::string& versionBefore)
{
    change.entry.presets.clear();
    change.entry.packageName = package.filename().string();
    change.entry.packageSha256 = Sha256::ofFile(package).value_or("");
    change.entry.firmwareBefore = versionBefore;
}

void SafetyNet::beginUnread(ChangeKind kind, Change& change)
{
    // The entry is replaced whole, so a Change used before carries nothing over into the new one.
    change.entry = HistoryEntry {};
    change.leftOutOfHistory = false;
    change.entry.timeSeconds = secondsNow();
    change.entry.serial = serialText();
    change.entry.operation = kind;
}

// Stops at the first preset that cannot be read and returns that failure; the presets read until
// then stay in the change, so a caller that gives up has to clear them, as revert does.
Outcome SafetyNet::begin(ChangeKind kind, const std::vector<int>& presets, Change& change)
{
    beginUnread(kind, change);
    for (const int preset : presets) {
        OnePresetImage image {};
        if (const Outcome read = session.readPreset(preset, image); !read.succeeded())
            return read;
        PresetBefore before;
        before.number = preset;
        std::memcpy(before.record.data(), image.data(), before.record.size());
        std::memcpy(before.title.data(), image.data() + PresetImageLayout::onePresetTitleOffset, before.title.size());
        change.entry.presets.push_back(before);
    }
    return Outcome::success();
}

Expected<std::filesystem::path> SafetyNet::protectAll(ChangeKind kind, Change& change)
{
    // Done before anything can fail, so the change already has its time, serial and kind if the
    // caller goes on without a backup.
    beginUnread(kind, change);
    if (session.identity().runsBootloader()) {
        session.log().logNow(Prefix::tight,
            "The pedal runs its bootloader, where its presets cannot be read, so no automatic backup was made.");
        return Outcome::failure(
            Status::transportFailure, "the pedal runs its bootloader, where its presets cannot be read");
    }
    SlotImage slots {};
    // The read's percentages follow words that say what they count, not the
    // status the last job left ("Ready").
    session.pedal().link.setStatus(0.0, "- Reading presets for the automatic backup -");
    const Status read = (session.pedal().presets.readAllPresetsIntoSlots(slots));
    if (read != Status::ok) {
        const std::string why = "The presets could not be read, so no automatic backup was made.";
        session.log().logNow(Prefix::tight, why);
        return Outcome::failure(read, "reading the presets for an automatic backup");
    }
    // The presets go into the entry before the backup file is written, so they are still kept for
    // the history when that write fails.
    for (int preset = 0; preset < PresetImageLayout::presetCount; ++preset)
        change.entry.presets.push_back(presetOfSlots(slots, preset));
    if (!backupFolder)
        return std::filesystem::path {};

    // The error is dropped here because the commit below has an outcome of its own, and that one
    // is checked.
    std::error_code ignored;
    std::filesystem::create_directories(*backupFolder, ignored);
    BackupWriter writer(automaticBackupPath(kind));
    const Expected<std::filesystem::path> written = writer.commit(BackupImage::fromBody(slots));
    if (!written.succeeded()) {
        const std::string& reason = written.outcome().context();
        session.log().logNow(Prefix::tight, "The automatic backup could not be written. " + reason);
        return Outcome::failure(Status::fileWriteFailed, "writing the automatic backup " + reason);
    }
    change.entry.automaticBackup = written->string();
    session.log().logNow(
        Prefix::tight, "Automatic backup of the presets before the " + changeKindWord(kind) + ": " + written->string());
    // Pruning comes only after a complete write, so a failed backup costs no older one. The entry
    // naming the new file is not in the history until start(), so its path is handed over
    // directly.
    pruneAutomaticBackups(written.value());
    return written;
}

// Only to be called while backupFolder is set, as it is dereferenced unchecked; protectAll returns
// earlier when it is empty.
std::filesystem::path SafetyNet::automaticBackupPath(ChangeKind kind) const
{
    const LocalTime now = session.log().clock().now();
    return *backupFolder
        / BackupNaming::automaticFileName(serialOf(session), brokenDownTime(now), changeKindWord(kind));
}

// Gathers this pedal's backups, sets apart those that must stay, and removes the oldest of the
// rest until keptBackups remain. The serial in the prefix keeps the backups of other pedals out of
// the count.
void SafetyNet::pruneAutomaticBackups(const std::filesystem::path& justMade) const
{
    namespace fs = std::filesystem;
    const std::string prefix = BackupNaming::automaticPrefix(serialOf(session));
    // A firmware update keeps the presets before it in its backup only.
    std::set<fs::path> needed = { justMade };
    const Expected<HistoryFile::Reading> history = historyFile.read();
    for (const HistoryEntry& entry : history->entries)
        if (entry.presets.empty() && !entry.automaticBackup.empty())
            needed.insert(fs::path(entry.automaticBackup));
    struct Backup {
        fs::file_time_type writtenAt;
        fs::path file;
        bool operator<(const Backup& other) const
        {
            // Files written at the same moment are ordered by path, so the order stays well
            // defined for the sort.
            return writtenAt != other.writtenAt ? writtenAt < other.writtenAt : file < other.file;
        }
    };
    std::vector<Backup> backups;
    std::size_t count = 0;
    std::error_code error;
    // Taken from the file clock, so that it can be compared with the write times below. A younger
    // temporary is left alone, as it may belong to a backup still being written.
    const auto staleBefore
        = fs::file_time_type::clock::now() - std::chrono::seconds(AtomicFileWriter::staleTemporaryAgeSeconds);
    for (const auto& item : fs::directory_iterator(*backupFolder, error)) {
        const std::string name = item.path().filename().string();
        const fs::file_time_type writtenAt = item.last_write_time(error);
        if (error)
            continue;
        if (name.rfind("." + prefix, 0) == 0 && item.path().extension() == ".part" && writtenAt < staleBefore)
            fs::remove(item.path(), error);
        if (name.rfind(prefix, 0) != 0 || item.path().extension() != ".bkp" || !item.is_regular_file(error))
            continue;
        // Needed backups count towards the limit but never become candidates. With 33 files of
        // which 5 are needed, 28 are candidates and the 3 oldest go; with 40 files of which 35 are
        // needed, all 5 candidates go and 35 stay.
        ++count;
        if (needed.count(item.path()) == 0)
            backups.push_back({ writtenAt, item.path() });
    }
    std::sort(backups.begin(), backups.end());
    for (std::size_t i = 0; i < backups.size() && count > keptBackups; ++i, --count)
        fs::remove(backups[i].file, error);
}

Outcome SafetyNet::start(Change& change)
{
    const HistoryFile::Readiness readiness = historyFile.prepare();
    // Moved aside, it is told even when no new history can then be begun.
    if (!readiness.movedAside.empty())
        session.log().logNow(Prefix::tight,
            "The history " + historyFile.path().string() + " was no history file: it was moved aside to "
                + readiness.movedAside.string() + (readiness.outcome.succeeded() ? " and a new one begun." : "."));
    Outcome started = readiness.outcome;
    if (started.succeeded()) {
        change.entry.end = ChangeEnd::started;
        const Outcome appended = historyFile.append(change.entry);
        if (!appended.succeeded())
            started = Outcome::failure(Status::fileWriteFailed,
                "the history cannot be written (" + appended.context() + "); move " + historyFile.path().string()
                    + " aside");
    }
    // A failure reaches the caller, who must then leave the pedal unchanged, unless
    // goOnWithoutHistory was called. In that case the change is marked, so that record writes
    // nothing for it either.
    if (started.succeeded() || !withoutHistory)
        return started;
    change.leftOutOfHistory = true;
    session.log().logNow(Prefix::tight, "Going on without a history entry: " + started.context() + ".");
    return Outcome::success();
}

void SafetyNet::record(Change& change, const Outcome& end)
{
    if (change.leftOutOfHistory)
        return;
    // A change that Ctrl+C stopped fails at its next exchange; the history
    // tells it as stopped.
    // A stop that came after the last write leaves the change completed, and
    // the history notes it.
    const bool stopped = end.statusNow() == Status::cancelled || (!end.succeeded() && platform::stopRequested());
    change.entry.end = end.succeeded() ? ChangeEnd::completed : stopped ? ChangeEnd::stopped : ChangeEnd::failed;
    change.entry.endDetail = stopped                   ? "stopped by the user"
        : end.succeeded() && platform::stopRequested() ? "the user asked to stop after the last write"
                                                       : end.context();
    // An id other than 0 means that start() appended the entry, so its end is written to that same
    // entry; otherwise the whole entry is appended now.
    const bool started = change.entry.id != 0;
    if (const Outcome appended = started ? historyFile.amend(change.entry) : historyFile.append(change.entry);
        !appended.succeeded())
        session.log().logNow(Prefix::tight, "The change could not be kept in the history: " + appended.context());
}

Outcome SafetyNet::revert(std::uint64_t id, Change& change)
{
    const Expected<HistoryFile::Reading> reading = historyFile.read();
    if (!reading.succeeded())
        return reading.outcome();
    // `found` points into `reading`, which stays alive to the end of the method, so the presets to
    // bring back remain valid while the history file gets the new entry.
    const auto found = std::find_if(
        reading->entries.begin(), reading->entries.end(), [id](const HistoryEntry& entry) { return entry.id == id; });
    if (found == reading->entries.end())
        return Outcome::failure(Status::refused, "the history holds no change " + std::to_string(id));
    if (found->presets.empty())
        return Outcome::failure(Status::refused,
            "change " + std::to_string(id) + " (" + changeKindWord(found->operation)
                + ") replaced no presets; there is nothing to bring back");

    std::vector<int> numbers;
    for (const PresetBefore& preset : found->presets)
        numbers.push_back(preset.number);
    // Reads what these same presets hold now, so the revert can itself be reverted. On failure
    // here or in start() the presets are cleared, which tells the caller that nothing was written.
    if (const Outcome read = begin(ChangeKind::revert, numbers, change); !read.succeeded()) {
        change.entry.presets.clear();
        return read;
    }
    change.entry.revertedId = id;
    if (const Outcome started = start(change); !started.succeeded()) {
        change.entry.presets.clear();
        return started;
    }
    session.log().logNow(Prefix::tight,
        "Bringing back " + presetWords(found->presets) + " as before change " + std::to_string(id) + " ("
            + changeKindWord(found->operation) + ").");
    // One operation: a backup file in the pedal's place is saved once, with
    // every preset brought back or none.
    session.pedal().link.beginChanges();
    Outcome written = Outcome::success();
    for (const PresetBefore& preset : found->presets) {
        // A stop between two presets leaves none half written.
        if (platform::stopRequested()) {
            written = Outcome::failure(Status::cancelled, "stopped by the user");
            // Leaves the loop and not the method, so that endChanges still closes what
            // beginChanges opened.
            break;
        }
        const Status status
            = (session.pedal().presets.writeOnePreset(preset.number, preset.record.data(), preset.title.data()));
        if (status != Status::ok) {
            written = Outcome::failure(status, "writing preset " + std::to_string(preset.number + 1));
            break;
        }
    }
    if (session.pedal().link.endChanges(Status::ok) == Status::fileWriteFailed)
        written = session.pedal().link.lastSaveFailure().within("bringing back change " + std::to_string(id));
    // Comes after endChanges, so that a save that failed there is what the history tells as the
    // end.
    record(change, written);
    if (written.succeeded())
        session.log().logNow(Prefix::tight, "Change " + std::to_string(id) + " brought back.");
    return written;
}

} // namespace calyra
