/*
 * Reads and writes presets over the link, one exchange per half block or title. The public
 * operations take the link's lock and call getBlock or setBlock, then getTitle or setTitle; these
 * build a plan and the request bytes and leave sending, checking and retrying to the link. Replies
 * land in the link's shared buffer and are copied out while the caller still holds the lock.
 * Writes run between beginChanges and endChanges. The Wording handed down picks the diagnostic
 * texts and, in getTitle and setParams, a report length as well.
 */
#include "device/PresetTransfer.h"

#include "device/Crc16.h"
#include "device/HidReportLayout.h"
#include "device/PedalGeometry.h"

#include <algorithm>

namespace calyra {

namespace {

using Layout = PresetImageLayout;
using Wording = PresetTransfer::Wording;

// The loops over all presets send this flag when writing and backing up too, not only when
// reading.
constexpr std::uint8_t readAllTitleFlag = 0;
constexpr std::uint8_t singlePresetTitleFlag = 1;

// Diagnostic lines of each command, by half where the command has halves.
struct CommandLines {
    ExchangeLines getParams[2];
    ExchangeLines getTitle;
    ExchangeLines setParams[2];
    ExchangeLines setTitle;
};

// The outer index is the half, 0 or 1. The texts are positional: write failed, short write, no
// reply, short reply, retry, final failure. A swapped pair would still compile and print the wrong
// line.
constexpr ExchangeLines singleGetParams[2] = {
    { "Sending CMD_GET_PARAMS (1st half) command FAILED.\n",
        "Sending CMD_GET_PARAMS (1st half) command FAILED - transmission incomplete",
        "Receiving params data (1st half) failed or timeout.\n",
        "Receiving params data (1st half) failed - reception incomplete.\n", "Error detected (1st half), retrying...\n",
        "Receiving params data (1st half) FAILED - errors detected.\n" },
    { "Sending CMD_GET_PARAMS (2nd half) command FAILED.\n",
        "Sending CMD_GET_PARAMS (2nd half) command FAILED - transmission incomplete",
        "Receiving params data (2nd half) failed or timeout.\n",
        "Receiving params data (2nd half) failed - reception incomplete.\n", "Error detected (2nd half), retrying...\n",
        "Receiving params data (2nd half) FAILED - errors detected.\n" },
};

constexpr ExchangeLines singleGetTitle = {
    "Sending CMD_GET_TITLE command FAILED.\n",
    "Sending CMD_GET_TITLE command FAILED - transmission incomplete",
    "Receiving title data failed or timeout.\n",
    "Receiving title data failed - reception incomplete.\n",
    "Error detected, retrying...\n",
    "Receiving title data FAILED - errors detected.\n",
};

constexpr ExchangeLines singleSetParams[2] = {
    { "Sending CMD_SET_PARAMS (1st half) command FAILED.\n",
        "Sending CMD_SET_PARAMS (1st half) command FAILED - transmission incomplete",
        "Receiving status report (1st half) failed or timeout.\n",
        "Receiving status report (1st half) failed - reception incomplete.\n",
        "Error detected (1st half), retrying...\n", "Write preset data (1st half) ERROR.\n" },
    { "Sending CMD_SET_PARAMS (2nd half) command FAILED.\n",
        "Sending CMD_SET_PARAMS (2nd half) command FAILED - transmission incomplete",
        "Receiving status report (2nd half) failed or timeout.\n",
        "Receiving status report (2nd half) failed - reception incomplete.\n",
        "Error detected (2nd half), retrying...\n", "Write preset data (2nd half) ERROR.\n" },
};

constexpr ExchangeLines singleSetTitle = {
    "Sending CMD_SET_TITLE command FAILED.\n",
    "Sending CMD_SET_TITLE command FAILED - transmission incomplete",
    "Receiving status report failed or timeout.\n",
    "Receiving status report failed - reception incomplete.\n",
    "Error detected, retrying...\n",
    "Write title data ERROR.\n",
};

// Works on a copy of the lines, so the set they were taken from keeps its own text.
ExchangeLines withRetry(ExchangeLines lines, const char* retry)
{
    lines.retry = retry;
    return lines;
}

ExchangeLines withFailed(ExchangeLines lines, const char* failed)
{
    lines.failed = failed;
    return lines;
}

CommandLines singleLines()
{
    return { { singleGetParams[0], singleGetParams[1] }, singleGetTitle, { singleSetParams[0], singleSetParams[1] },
        singleSetTitle };
}

// Starts from the single-preset texts and replaces only those that differ, so an edit to a
// single-preset text shows up here too unless it is overridden below. The getTitle lines are taken
// over unchanged.
CommandLines allLines()
{
    CommandLines lines = singleLines();
    lines.getParams[0].writeFailed = "Sending CMD_GET_PARAMS command (1st half) FAILED.\n";
    lines.getParams[0].shortWrite = "Sending CMD_GET_PARAMS command (1st half) FAILED - transmission incomplete";
    lines.getParams[0].failed = "Receiving params data (1st half) FAILED  - errors detected.\n";
    lines.getParams[1].writeFailed = "Sending CMD_GET_PARAMS command (2nd half) FAILED.\n";
    lines.getParams[1].shortWrite = "Sending CMD_GET_PARAMS command (2nd half) FAILED - transmission incomplete";
    lines.getParams[1] = withFailed(lines.getParams[1], "Receiving params data FAILED - errors detected.\n");
    lines.setParams[0] = withRetry(lines.setParams[0], "Error detected (Preset data - 1st half), retrying...\n");
    lines.setParams[1] = withRetry(lines.setParams[1], "Error detected (Preset data - 2nd half), retrying...\n");
    lines.setTitle = withRetry(lines.setTitle, "Error detected (Title data), retrying...\n");
    return lines;
}

// Both halves share one retry text here, so a backup's retry line does not tell which half is
// being repeated.
CommandLines backupLines()
{
    CommandLines lines = singleLines();
    lines.getParams[0] = withRetry(lines.getParams[0], "Error detected, retrying...\n");
    lines.getParams[1] = withRetry(lines.getParams[1], "Error detected, retrying...\n");
    lines.getTitle.shortReply = "Receiving title data failed- reception incomplete.\n";
    return lines;
}

// Each set is built once, on the first call, and lives until the program ends, so the returned
// reference stays valid for the callers that index into it.
const CommandLines& linesFor(Wording wording)
{
    static const CommandLines single = singleLines();
    static const CommandLines all = allLines();
    static const CommandLines backup = backupLines();
    switch (wording) {
    case Wording::all:
        return all;
    case Wording::backup:
        return backup;
    case Wording::single:
        break;
    }
    return single;
}

// Plan for a request answered with data. Setting minimumWritten to the full request length makes a
// partly sent request count as a short write. The reply must be complete because the callers copy
// a fixed number of bytes out of the buffer and must not pick up bytes that did not arrive.
ExchangePlan dataRequest(
    std::size_t requestLength, std::size_t replyLength, std::size_t crcCheckedLength, const ExchangeLines& lines)
{
    ExchangePlan plan;
    plan.requestLength = requestLength;
    plan.minimumWritten = requestLength;
    plan.replyLength = replyLength;
    plan.replyMustBeComplete = true;
    plan.check = ExchangePlan::Check::dataCrc;
    plan.crcCheckedLength = crcCheckedLength;
    plan.lines = lines;
    return plan;
}

// Plan for a write command, whose reply is judged by its status byte instead of a CRC. Four or
// more set bits mean ERROR: 0x0F is an error, 0x07 is not.
ExchangePlan statusRequest(std::size_t requestLength, std::size_t replyLength, const ExchangeLines& lines)
{
    ExchangePlan plan;
    plan.requestLength = requestLength;
    plan.minimumWritten = requestLength;
    plan.replyLength = replyLength;
    plan.check = ExchangePlan::Check::status;
    plan.lines = lines;
    return plan;
}

// A params reply carries the half in bytes 1 to 58 and its CRC in 59 and 60.
constexpr std::size_t paramsCrcCheckedLength = Layout::halfSize + 2;
// A title reply carries the title in bytes 1 to 14 and its CRC in 15 and 16.
constexpr std::size_t titleCrcCheckedLength = Layout::titleSize + 2;
// Byte 0, the 14 title bytes and the 2 CRC bytes take 17 of these 21 bytes.
constexpr std::size_t titleReplyLength = 21;

} // namespace

PresetTransfer::PresetTransfer(PedalLink& pedalLink)
    : link(pedalLink)
{
}

// Reads one 58-byte half into `destination`, which is written only when the exchange ends ok.
// `half` must be 0 or 1, since it also indexes the diagnostic lines. The caller must hold the
// link's lock until this returns: the reply is copied from the shared buffer after the exchange is
// over.
Status PresetTransfer::getParams(Wording wording, int half, int preset, std::uint8_t* destination)
{
    const ExchangePlan plan = dataRequest(12, 64, paramsCrcCheckedLength, linesFor(wording).getParams[half]);
    const ExchangeOutcome outcome = link.exchange(plan, [half, preset](PedalLink::Buffer& request) {
        request[hidReport::number] = protocol::numbered12;
        request[hidReport::command] = protocol::CMD_GET_PARAMS;
        request[hidReport::params::half] = static_cast<std::uint8_t>(half);
        request[hidReport::params::preset] = static_cast<std::uint8_t>(preset);
    });
    if (outcome.result == Status::ok)
        std::copy_n(link.buffer().begin() + hidReport::payload, Layout::halfSize, destination);
    return outcome.result;
}

// The request carries the flag but no preset number, so `destination` alone decides where the
// title is filed. The callers ask for it straight after the block of the preset it is filed under;
// keep that order.
Status PresetTransfer::getTitle(Wording wording, std::uint8_t flag, std::uint8_t* destination)
{
    // The backup asks for titles with a full 64-byte report.
    const bool fullReport = wording == Wording::backup;
    const ExchangePlan plan
        = dataRequest(fullReport ? 64 : 12, titleReplyLength, titleCrcCheckedLength, linesFor(wording).getTitle);
    const ExchangeOutcome outcome = link.exchange(plan, [fullReport, flag](PedalLink::Buffer& request) {
        // Byte 0 counts the bytes after it, so it has to change together with the request length:
        // 0x3F (63) for 64 bytes, 0x0B (11) for 12.
        request[hidReport::number] = fullReport ? protocol::numbered64 : protocol::numbered12;
        request[hidReport::command] = protocol::CMD_GET_TITLE;
        request[hidReport::title::flag] = flag;
    });
    if (outcome.result == Status::ok)
        std::copy_n(link.buffer().begin() + hidReport::payload, Layout::titleSize, destination);
    return outcome.result;
}

// Sends one 58-byte half. The builder keeps only the pointer, so `source` must stay valid and
// unchanged until the exchange, retries included, has returned.
Status PresetTransfer::setParams(Wording wording, int half, int preset, const std::uint8_t* source)
{
    // Writing all presets asks for a 12-byte status report, the other wordings for 2 bytes.
    const std::size_t replyLength = wording == Wording::all ? 12 : 2;
    const ExchangePlan plan = statusRequest(64, replyLength, linesFor(wording).setParams[half]);
    return link
        .exchange(plan,
            [half, preset, source](PedalLink::Buffer& request) {
                request[hidReport::number] = protocol::numbered64;
                request[hidReport::command] = protocol::CMD_SET_PARAMS;
                request[hidReport::params::half] = static_cast<std::uint8_t>(half);
                request[hidReport::params::preset] = static_cast<std::uint8_t>(preset);
                std::copy_n(source, Layout::halfSize, &request[hidReport::params::requestData]);
                // The CRC protects the preset number and the data.
                appendCrc16(&request[hidReport::params::preset], 1 + Layout::halfSize);
            })
        .result;
}

// Like getTitle, this names no preset in the request; the callers send it right after both halves
// of the block it belongs to. The 21-byte request matches numbered21, whose value 0x14 counts the
// 20 bytes after byte 0.
Status PresetTransfer::setTitle(Wording wording, std::uint8_t flag, const std::uint8_t* title)
{
    const ExchangePlan plan = statusRequest(21, 2, linesFor(wording).setTitle);
    return link
        .exchange(plan,
            [flag, title](PedalLink::Buffer& request) {
                request[hidReport::number] = protocol::numbered21;
                request[hidReport::command] = protocol::CMD_SET_TITLE;
                request[hidReport::title::flag] = flag;
                std::copy_n(title, Layout::titleSize, &request[hidReport::title::requestData]);
                // The CRC protects the flag and the title.
                appendCrc16(&request[hidReport::title::flag], 1 + Layout::titleSize);
            })
        .result;
}

// Half 0 fills bytes 0 to 57 of `destination` and half 1 bytes 58 to 115. If the second half
// fails, the first has already been stored, so the block is usable only when the result is ok.
Status PresetTransfer::getBlock(Wording wording, int preset, std::uint8_t* destination)
{
    if (const Status result = getParams(wording, 0, preset, destination); result != Status::ok)
        return result;
    return getParams(wording, 1, preset, destination + Layout::halfSize);
}

// Stops at the first half that fails. When that is the second one, the first has already gone to
// the pedal.
Status PresetTransfer::setBlock(Wording wording, int preset, const std::uint8_t* block)
{
    if (const Status result = setParams(wording, 0, preset, block); result != Status::ok)
        return result;
    return setParams(wording, 1, preset, block + Layout::halfSize);
}

Status PresetTransfer::readAllPresets(ReadAllImage& image)
{
    UnreadTitles unreadTitles;
    return readAllPresets(image, unreadTitles);
}

// Treats the two kinds of data error differently: a bad block ends the read, a bad title only
// marks its preset. A caller that gets dataError tells them apart by whether any bit is set in
// `unreadTitles`.
Status PresetTransfer::readAllPresets(ReadAllImage& image, UnreadTitles& unreadTitles)
{
    unreadTitles.reset();
    auto lock = link.lockOperation();
    if (!link.isOpen())
        return Status::transportFailure;
    for (int preset = 0; preset < Layout::presetCount; ++preset) {
        if (const Status result = getBlock(Wording::all, preset, &image[Layout::readAllBlockOffset(preset)]);
            result != Status::ok) {
            // Forgets titles marked for earlier presets, so that this error is not taken for a
            // skipped title.
            unreadTitles.reset();
            return result;
        }
        const Status titleResult = getTitle(Wording::all, readAllTitleFlag, &image[Layout::readAllTitleOffset(preset)]);
        if (titleResult == Status::transportFailure) {
            unreadTitles.reset();
            return Status::transportFailure;
        }
        // A skipped title leaves its place in the image as the caller passed it in, because
        // getTitle stores nothing on failure. Clear the image beforehand if old bytes there would
        // mislead.
        unreadTitles.set(static_cast<std::size_t>(preset), titleResult == Status::dataError);
    }
    return unreadTitles.any() ? Status::dataError : Status::ok;
}

// Guards the narrowing to one byte in the requests: 256 would be sent as 0 and so address preset
// 0.
bool PresetTransfer::isPresetNumber(int preset)
{
    if (PedalGeometry::isPreset(preset))
        return true;
    link.printFormatted("Preset number %d is outside 0 to %d: refused.\n", preset, PedalGeometry::lastPreset);
    return false;
}

// The block is stored before the title is asked for, so a title failure returns an error with the
// block already in `image`.
Status PresetTransfer::readOnePreset(int preset, OnePresetImage& image)
{
    auto lock = link.lockOperation();
    if (!isPresetNumber(preset))
        return Status::refused;
    if (const Status result = getBlock(Wording::single, preset, image.data()); result != Status::ok)
        return result;
    return getTitle(Wording::single, singlePresetTitleFlag, &image[Layout::onePresetTitleOffset]);
}

Status PresetTransfer::writeOnePreset(int preset, const std::uint8_t* block, const std::uint8_t* title)
{
    auto lock = link.lockOperation();
    if (!isPresetNumber(preset))
        return Status::refused;
    // Begun only after the number is accepted, so the refusal above needs no matching endChanges.
    // From here on each path must reach endChanges, which is why a failed block skips the title
    // instead of returning.
    link.beginChanges();
    Status result = setBlock(Wording::single, preset, block);
    if (result == Status::ok)
        result = setTitle(Wording::single, singlePresetTitleFlag, title);
    return link.endChanges(result);
}

Status PresetTransfer::writeAllPresets(const SlotImage& image)
{
    int presetsWritten = 0;
    return writeAllPresets(image, presetsWritten);
}

// The count is cleared before the link is checked, so a closed link reports 0 and not a value left
// from an earlier call.
Status PresetTransfer::writeAllPresets(const SlotImage& image, int& presetsWritten)
{
    presetsWritten = 0;
    auto lock = link.lockOperation();
    if (!link.isOpen())
        return Status::transportFailure;
    link.beginChanges();
    // The whole write runs before endChanges is entered, and its result is passed on whether it
    // succeeded or not.
    return link.endChanges(writeEachPreset(image, presetsWritten));
}

// May return early at any failure because its caller closes the change bracket. Call it only with
// the lock held and the changes begun.
Status PresetTransfer::writeEachPreset(const SlotImage& image, int& presetsWritten)
{
    double progress = 0.0;
    for (int preset = 0; preset < Layout::presetCount; ++preset) {
        if (const Status result = setBlock(Wording::all, preset, &image[Layout::slotOffset(preset)]);
            result != Status::ok)
            return result;
        if (const Status result = setTitle(Wording::all, readAllTitleFlag, &image[Layout::titleSlotOffset(preset)]);
            result != Status::ok)
            return result;
        // Counted only once the title is in. If the title of preset 3 fails, the count stays at 3
        // (presets 0 to 2), although the block of preset 3 has already been sent.
        presetsWritten = preset + 1;
        progress += 1.0 / Layout::presetCount;
        link.setPercentStatus(progress);
    }
    return Status::ok;
}

// Unlike readAllPresets, this stops at the first title that cannot be read, so ok means that each
// block and title arrived. After a failure the image holds the presets read so far. Slot bytes
// beyond the block or title are not touched and keep what the caller put there.
Status PresetTransfer::readAllPresetsIntoSlots(SlotImage& image)
{
    auto lock = link.lockOperation();
    if (!link.isOpen())
        return Status::transportFailure;
    // A backup shows how far it has come, as a restore does.
    double progress = 0.0;
    for (int preset = 0; preset < Layout::presetCount; ++preset) {
        if (const Status result = getBlock(Wording::backup, preset, &image[Layout::slotOffset(preset)]);
            result != Status::ok)
            return result;
        if (const Status result = getTitle(Wording::backup, readAllTitleFlag, &image[Layout::titleSlotOffset(preset)]);
            result != Status::ok)
            return result;
        progress += 1.0 / Layout::presetCount;
        link.setPercentStatus(progress);
    }
    return Status::ok;
}

} // namespace calyra
