/*
 * Lists the pedal's recorded changes, or takes one of them back. Both need a connection first: the
 * history is reached through the pedal's session, and the revert is done by the session's safety
 * net. checkRevertArguments and runRevert read the id with the same parseId, and runRevert does
 * not look at its answer, so the arguments must have passed the check before the command runs.
 */
#include "cli/commands/HistoryCommand.h"

#include "cli/JsonText.h"
#include "history/HistoryWords.h"
#include "result/ExitCode.h"
#include "session/SafetyNet.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace calyra {

namespace {

// Two lower-case digits a byte, the high half first: 0x3A becomes "3a".
std::string hexOf(const PresetBefore::Record& record)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : record) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

// Writes one object on one line, each separator placed before every element but the first. Values
// from jsonString bring their own quotes; the time and the fixed words are quoted in the format
// string. The firmware keys appear only on firmware updates, so a reader must not expect them
// elsewhere.
void printJson(const std::vector<HistoryEntry>& entries, std::FILE* out)
{
    std::fputs("{\"entries\": [", out);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const HistoryEntry& entry = entries[i];
        std::fprintf(out, "%s{\"id\": %llu, \"time\": \"%s\", \"serial\": %s, \"operation\": \"%s\", \"presets\": [",
            i == 0 ? "" : ", ", static_cast<unsigned long long>(entry.id), utcTimeText(entry.timeSeconds).c_str(),
            jsonString(entry.serial).c_str(), changeKindWord(entry.operation).c_str());
        for (std::size_t p = 0; p < entry.presets.size(); ++p)
            std::fprintf(out, "%s{\"number\": %d, \"title_before\": %s, \"record_before\": \"%s\"}", p == 0 ? "" : ", ",
                entry.presets[p].number + 1, jsonString(HistoryWords::title(entry.presets[p])).c_str(),
                hexOf(entry.presets[p].record).c_str());
        std::fprintf(out, "], \"outcome\": \"%s\", \"detail\": %s, \"automatic_backup\": %s, \"reverted_id\": %llu",
            changeEndWord(entry.end).c_str(), jsonString(entry.endDetail).c_str(),
            jsonString(entry.automaticBackup).c_str(), static_cast<unsigned long long>(entry.revertedId));
        if (entry.operation == ChangeKind::firmwareUpdate)
            std::fprintf(out,
                ", \"firmware_before\": %s, \"firmware_after\": %s, \"package\": %s, \"package_sha256\": %s",
                jsonString(entry.firmwareBefore).c_str(), jsonString(entry.firmwareAfter).c_str(),
                jsonString(entry.packageName).c_str(), jsonString(entry.packageSha256).c_str());
        std::fputs("}", out);
    }
    std::fputs("]}\n", out);
}

bool parseId(const std::string& word, std::uint64_t& id)
{
    // strtoull by itself would take a sign or leading spaces, so only digits pass. The largest
    // number of 19 digits, 9999999999999999999, is below 2^64 and cannot overflow; 20 digits
    // could.
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos || word.size() > 19)
        return false;
    id = std::strtoull(word.c_str(), nullptr, 10);
    // No change has id 0, so "0" and "000" are refused like a word.
    return id != 0;
}

} // namespace

int HistoryCommand::runHistory(CliSession& session, bool json, std::FILE* out)
{
    if (const int exitCode = session.connect(); exitCode != exitSuccess)
        return exitCode;
    const Expected<HistoryFile::Reading> reading = SafetyNet(session.pedalSession()).history().read();
    // Damage goes to stderr and does not alter the exit code, which keeps the JSON on `out`
    // readable by a program.
    if (!reading.succeeded())
        return CliSession::exitCodeFor(reading.outcome());
    // Damage hides no entry after it; what it did hide is told.
    for (const std::string& damage : reading->damage)
        std::fprintf(stderr, "calyra-cli: %s\n", damage.c_str());
    if (json) {
        printJson(reading->entries, out);
        return exitSuccess;
    }
    for (const HistoryEntry& entry : reading->entries)
        std::fprintf(out, "%s\n", HistoryWords::line(entry).c_str());
    return exitSuccess;
}

std::string HistoryCommand::checkRevertArguments(const std::vector<std::string>& arguments)
{
    std::uint64_t id = 0;
    return parseId(arguments.front(), id) ? std::string()
                                          : "revert takes the id of a change (calyra-cli history lists them)";
}

int HistoryCommand::runRevert(CliSession& session, const std::vector<std::string>& arguments, std::FILE* out)
{
    std::uint64_t id = 0;
    parseId(arguments.front(), id);
    if (const int exitCode = session.connect(); exitCode != exitSuccess)
        return exitCode;
    SafetyNet::Change change;
    const Outcome reverted = session.safetyNet().revert(id, change);
    // The stop is told with the change only when revert got far enough to fill in its presets. An
    // earlier stop has nothing to tell about them and ends with the exit code of the outcome.
    if (!reverted.succeeded() && CliSession::stopped() && !change.entry.presets.empty())
        return CliSession::tellStop(change);
    if (!reverted.succeeded())
        return CliSession::exitCodeFor(reverted);
    std::fprintf(out, "change %llu brought back\n", static_cast<unsigned long long>(id));
    return CliSession::tellDone("The change is brought back.");
}

} // namespace calyra
