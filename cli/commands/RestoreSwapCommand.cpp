/*
 * Writes the two presets of a swap recovery file back to the pedal and checks them by reading. The
 * file is read before the pedal is connected, and the slots' present contents go into the history
 * before the first write. writeBoth counts the finished slots, and that count lets stopWords tell
 * what each one holds if the user stops. The outcome is recorded in the history on each path once
 * writing has begun.
 */
#include "cli/commands/RestoreSwapCommand.h"

#include "presets/SwapRecoveryFile.h"
#include "result/ExitCode.h"

#include <filesystem>
#include <vector>

namespace calyra {

namespace {

// Slots are numbered from 0 and messages from 1, so slot 4 reads `Preset 5`.
std::string name(const SwapRecovery::Slot& slot)
{
    return "Preset " + std::to_string(slot.preset + 1);
}

// `written` counts the presets written whole, in the file's order.
Outcome writeBoth(Pedal& pedal, const SwapRecovery& recovery, std::size_t& written)
{
    // beginChanges and endChanges bracket both writes. After a failure the loop skips the
    // remaining slot but does not return, so endChanges still runs; it is given the result so far
    // and its answer replaces it.
    pedal.link.beginChanges();
    Status result = Status::ok;
    written = 0;
    for (const SwapRecovery::Slot& slot : recovery.slots) {
        if (result == Status::ok)
            result = pedal.presets.writeOnePreset(
                slot.preset, slot.image.data(), slot.image.data() + PresetImageLayout::onePresetTitleOffset);
        if (result == Status::ok)
            ++written;
    }
    result = pedal.link.endChanges(result);
    // A failed save has its own details, kept by the link, which say more than the bare status
    // would.
    if (result == Status::fileWriteFailed)
        return pedal.link.lastSaveFailure();
    if (result != Status::ok)
        return Outcome::failure(result, "writing the presets back");
    return Outcome::success();
}

// Compares the whole image, title included, and stops at the first slot that cannot be read or
// differs.
Outcome readBoth(Pedal& pedal, const SwapRecovery& recovery)
{
    for (const SwapRecovery::Slot& slot : recovery.slots) {
        OnePresetImage readBack {};
        if (const Status result = pedal.presets.readOnePreset(slot.preset, readBack); result != Status::ok)
            return Outcome::failure(result, "reading " + name(slot) + " back");
        if (readBack != slot.image)
            return Outcome::failure(Status::dataError, name(slot) + " reads back different from what was written");
    }
    return Outcome::success();
}

// Where a stop during the writes left the two presets: the one being
// written may be half written, the one before it is written back, the one
// after it is as it was.
std::string stopWords(const SwapRecovery& recovery, std::size_t written, const SafetyNet::Change& change)
{
    std::string words;
    // With `written` at 1, the first slot is written back and the second may be half written; at
    // 0, the first may be half written and the second is as it was.
    for (std::size_t slot = 0; slot < recovery.slots.size(); ++slot)
        words += (slot == 0 ? "" : "; ") + name(recovery.slots[slot])
            + (slot < written         ? " is written back"
                    : slot == written ? " may be half written"
                                      : " is as it was");
    return words + ";" + CliSession::revertWords(change);
}

} // namespace

int RestoreSwapCommand::run(CliSession& session, const std::vector<std::string>& arguments, std::FILE*)
{
    SwapRecovery recovery;
    if (const Outcome read = SwapRecoveryFile::read(arguments.front(), recovery); !read.succeeded())
        return CliSession::exitCodeFor(read);
    if (const int exitCode = session.connect(); exitCode != exitSuccess)
        return exitCode;

    session.log().stamp();
    // The two presets as they are now go into the history, as for any change.
    SafetyNet net = session.safetyNet();
    SafetyNet::Change change;
    // Takes the first two slots by index, so the recovery that was read must hold both.
    const std::vector<int> presets = { recovery.slots[0].preset, recovery.slots[1].preset };
    // Has to come before writeBoth, which overwrites the very contents that a later revert needs.
    if (const Outcome current = net.begin(ChangeKind::swapRestore, presets, change); !current.succeeded())
        return CliSession::exitCodeFor(current);
    change.entry.source = std::filesystem::path(arguments.front()).filename().string();
    if (const int exitCode = session.start(net, change); exitCode != exitSuccess)
        return exitCode;
    std::size_t written = 0;
    Outcome restored = writeBoth(session.pedal(), recovery, written);
    if (!restored.succeeded()) {
        net.record(change, restored);
        if (CliSession::stopped())
            return CliSession::tellStop(stopWords(recovery, written, change));
        return CliSession::exitCodeFor(restored);
    }
    // Both written back, a stop that keeps them from being read back leaves the job done.
    if (restored = readBoth(session.pedal(), recovery); !restored.succeeded() && CliSession::stopped()) {
        net.record(change, Outcome::success());
        return CliSession::tellDone("Both presets are written back; they were not read back to check.");
    }
    // A comparison that fails without a stop is recorded as a failure, although both slots were
    // written.
    net.record(change, restored);
    if (!restored.succeeded())
        return CliSession::exitCodeFor(restored);
    session.log().logNow(StatusLog::Prefix::spaced,
        name(recovery.slots[0]) + " and " + name(recovery.slots[1]) + " hold again what they held before the swap.");
    return CliSession::tellDone("Both presets are written back and read back.");
}

} // namespace calyra
