/*
 * Erases, writes and checks the pedal's flash memories through reports exchanged with its
 * bootloader. A write cuts the image into full page groups, leftover packets and one closing
 * packet; a single ImageReader runs through all three, so the bytes go out once and in order. Both
 * EFM writes share one routine and differ by an EfmVariant, and their packets are each checked by
 * echo and status, while the microcontroller write is judged on its last reply. Request and reply
 * share the link's buffer, so the order of filling, sending and reading matters. An area has to be
 * erased before it is written.
 */
#include "device/FlashProgrammer.h"

#include "bytes/LittleEndian.h"
#include "device/HidReportLayout.h"
#include "device/PageSplit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace calyra {

// Hands out an image's bytes in order; past the image's end it gives the
// fill byte, so a write of whole pages never reads outside the image.
struct FlashProgrammer::ImageReader {
    // The image stays the caller's and is only pointed at, so it must outlive the reader.
    const std::uint8_t* image;
    std::size_t sizeBytes;
    // Runs on past sizeBytes when padding is handed out, so the position matches the bytes sent,
    // not the image bytes used.
    std::size_t position = 0;

    void take(std::uint8_t* destination, std::size_t count, std::uint8_t fill = 0xFF)
    {
        for (std::size_t i = 0; i < count; ++i, ++position)
            destination[i] = position < sizeBytes ? image[position] : fill;
    }
};

// The two EFM packet forms: unnumbered 65-byte reports towards the signal
// processor, numbered 64-byte reports for the microcontroller's own EFM.
struct FlashProgrammer::EfmVariant {
    std::uint8_t reportNumber;
    std::size_t requestLength;
    std::size_t replyLength;
    // Both message arrays are indexed by Stage: main loop, remaining packets, remaining bytes.
    const char* echoFailed[3];
    const char* statusFailed[3];
    // Takes exactly one %s, filled with the stage's name.
    const char* noReplyFormat;
};

// One EFM packet to send: where it goes in the page groups and how much of
// the image it carries.
struct FlashProgrammer::EfmPacket {
    const EfmVariant* variant;
    std::uint8_t code;
    int group;
    bool lastOfGroup;
    // Counts the bytes taken from the image and also the echoed bytes that are compared; less than
    // a full payload only in the closing packet.
    std::size_t dataBytes;
    int timeoutMs;
    int stage;
};

namespace {

constexpr int packetPayload = PageSplit::packetPayload;
constexpr int mcuPageSizeBytes = protocol::flash::mcuPageSizeBytes;
constexpr int efmPageSizeBytes = protocol::flash::efmPageSizeBytes;
constexpr int verifyChunkBytes = protocol::flash::verifyChunkBytes;
// The page limits come from the highest group number a packet may carry, so a page count within
// them cannot overflow the group field.
constexpr int mostMcuPages = PageSplit::mostPages(protocol::flash::mcuHighestGroup);
constexpr int mostEfmPages = PageSplit::mostPages(protocol::flash::efmHighestGroup);
constexpr std::size_t unnumberedLength = 65;
// Also the least a 65-byte request must report as written: 64 passes, 63 is a short write.
constexpr std::size_t shortWriteThreshold = 64;
constexpr int packetsPerMcuGroup = 128;
constexpr int packetsPerEfmGroup = 64;
// How long the bootloader is given to answer each step of a flash job. These
// are the pedal's own answer times, fixed by its bootloader's protocol, not
// tuned here: a shorter wait gives up on a pedal that is still busy writing,
// and a longer one only delays telling the user that it stopped answering.
//
// An erase answers once every unit is erased: a time per 8 KB unit of the
// microcontroller's flash, per 4 KB block of the signal processor's flash
// and per unit of the EFM, plus the time to take the command and answer.
constexpr int mcuEraseMsPerUnit = 200;
constexpr int dspEraseMsPerBlock = 700;
constexpr int efmEraseMsPerUnit = 700;
constexpr int eraseAnswerMs = 100;
// Any of the 128 packets of a full 15-page group of the microcontroller's
// flash: the longest wait, as the group's pages are written meanwhile.
constexpr int mcuGroupPacketAnswerMs = 545;
// A packet of the pages left over after the full groups.
constexpr int mcuLeftoverPacketAnswerMs = 145;
// The write's last packet, whose answer carries the status of the whole write.
constexpr int mcuLastPacketAnswerMs = 103;
// An EFM packet (towards the signal processor's flash or the
// microcontroller's EFM), answered with its echo and status.
constexpr int efmPacketAnswerMs = 160;
// The transfer's last EFM packet, answered once its group is written.
constexpr int efmLastPacketAnswerMs = 104;
// One 64-byte chunk of the microcontroller's flash read back for the check.
constexpr int verifyChunkAnswerMs = 100;

// The values are indexes into stageNames, sendFailedLines and the message arrays of EfmVariant, so
// the order must stay the same in all of them.
enum Stage { mainLoop = 0, remPackets = 1, remBytes = 2 };

// What sendAndAwait gives in place of a byte count when nothing came back.
constexpr int noReply = -1;

const char* const stageNames[3] = { "main loop", "rem packets", "rem bytes" };

const char* const sendFailedLines[3] = {
    "Sending EFM page group data FAILED.\n",
    "Sending remainder packets data FAILED.\n",
    "Sending remaining bytes data FAILED.\n",
};

// An erase is tried up to three times, but only an ERROR status leads to another attempt; a
// transport failure ends it at once. Repeating is harmless to the caller's sequence, since nothing
// is written until the erase has returned ok.
ExchangePlan erasePlan(int timeoutMs, const ExchangeLines& lines)
{
    ExchangePlan plan;
    plan.requestLength = unnumberedLength;
    plan.minimumWritten = shortWriteThreshold;
    plan.replyLength = 64;
    plan.replyMustBeComplete = true;
    plan.timeoutMs = timeoutMs;
    plan.attempts = 3;
    plan.check = ExchangePlan::Check::status;
    plan.printTransportError = true;
    plan.lines = lines;
    return plan;
}

// A count the request cannot carry is refused before anything is sent: cut
// to its field's bits it would erase or write somewhere else.
bool fitsRequest(PedalLink& link, const char* operation, const char* quantity, long long value, long long highest)
{
    // long long holds a 32-bit address and a negative int alike, so a count of -1 is refused
    // instead of turning into a huge unsigned number.
    if (value >= 0 && value <= highest)
        return true;
    link.printFormatted("%s: %s %lld is outside 0 to %lld: refused.\n", operation, quantity, value, highest);
    return false;
}

bool fitsErase(PedalLink& link, const char* operation, std::uint32_t address, int count)
{
    // The address is tested first, and a bad one ends the check, so one refusal line is printed
    // even if both values are out of range.
    return fitsRequest(link, operation, "address", address, protocol::flash::highestAddress)
        && fitsRequest(link, operation, "erase count", count, protocol::flash::highestEraseCount);
}

} // namespace

FlashProgrammer::FlashProgrammer(PedalLink& pedalLink)
    : link(pedalLink)
{
}

Status FlashProgrammer::eraseMcuApplication(int count)
{
    static const ExchangeLines lines = { "Sending CMD_ERASE_FLASH_MCU command FAILED.\n",
        "Sending CMD_ERASE_FLASH_MCU command - transmission incomplete.\n",
        "Receiving status (mcuFlash_Erase) failed or timeout.\n",
        "Receiving status (mcuFlash_Erase) FAILED - reception incomplete (mcuFlash_Erase).\n",
        "Error detected, retrying...\n", nullptr };
    // Tested before the range, so a closed link is reported as a transport failure even when the
    // count is bad too.
    if (!link.isOpen())
        return Status::transportFailure;
    // This command carries no address, so 0 stands in and only the count is really tested.
    if (!fitsErase(link, "MCU erase", 0, count))
        return Status::refused;
    // The wait grows with the count: 10 units give 10 * 200 + 100 = 2100 ms.
    return link
        .exchange(erasePlan(count * mcuEraseMsPerUnit + eraseAnswerMs, lines),
            [count](PedalLink::Buffer& request) {
                request[hidReport::number] = protocol::unnumbered;
                request[hidReport::command] = protocol::CMD_ERASE_FLASH_MCU;
                // The count travels in two bytes, low byte first: 300 (0x012C) goes out as 2C 01.
                LittleEndian::write(&request[hidReport::erase::mcuCount], static_cast<std::uint32_t>(count), 2);
            })
        .result;
}

Status FlashProgrammer::eraseDspFlash(std::uint32_t address, int count)
{
    static const ExchangeLines lines = { "Sending CMD_ERASE_FLASH_DSP command FAILED.\n",
        "Sending CMD_ERASE_FLASH_DSP command - transmission incomplete.\n",
        "Receiving status (dspFlash_Erase) failed or timeout.\n",
        "Receiving status (dspFlash_Erase) FAILED - reception incomplete (dspFlash_Erase).\n",
        "Error detected, retrying...\n", nullptr };
    if (!link.isOpen())
        return Status::transportFailure;
    if (!fitsErase(link, "DSP erase", address, count))
        return Status::refused;
    // Four blocks give a wait of 4 * 700 + 100 = 2900 ms for each attempt.
    return link
        .exchange(erasePlan(count * dspEraseMsPerBlock + eraseAnswerMs, lines),
            [address, count](PedalLink::Buffer& request) {
                request[hidReport::number] = protocol::unnumbered;
                request[hidReport::command] = protocol::CMD_ERASE_FLASH_DSP;
                // Only three bytes of the address are sent, which is why fitsErase has to refuse a
                // larger one beforehand.
                LittleEndian::write(&request[hidReport::erase::address], address, 3);
                LittleEndian::write(&request[hidReport::erase::count], static_cast<std::uint32_t>(count), 2);
                request[hidReport::erase::unitSelector] = 0;
            })
        .result;
}

// Unlike the other two erases, this one drives the link itself and makes a single attempt: an
// ERROR status goes straight back to the caller as dataError.
Status FlashProgrammer::eraseExternalFlash(std::uint32_t address, int count, std::uint8_t unitSelector)
{
    // Held from filling the request to reading the status, as both use the link's one buffer.
    auto lock = link.lockOperation();
    if (!link.isOpen())
        return Status::transportFailure;
    if (!fitsErase(link, "EFM erase", address, count))
        return Status::refused;
    auto& request = link.buffer();
    // Clears what the previous exchange left behind, so bytes not set below go out as zero.
    request.fill(0);
    request[hidReport::number] = protocol::numbered12;
    request[hidReport::command] = protocol::CMD_ERASE_EFM_MCU;
    LittleEndian::write(&request[hidReport::erase::address], address, 3);
    LittleEndian::write(&request[hidReport::erase::count], static_cast<std::uint32_t>(count), 2);
    request[hidReport::erase::unitSelector] = unitSelector;
    // A request that did not go out whole erased nothing: the caller must
    // not go on to write.
    const int written = link.transmit(protocol::messageLength);
    if (written < static_cast<int>(protocol::messageLength)) {
        link.print("Sending CMD_ERASE_EFM_MCU command FAILED or timeout.\n");
        link.printTransportCause();
        // A negative count is a failed transport and closes the link; a short write is reported as
        // a failure too but leaves it open.
        if (written < 0)
            link.closeAfterTransportFailure();
        return Status::transportFailure;
    }
    const int received = link.receive(protocol::messageLength, count * efmEraseMsPerUnit + eraseAnswerMs);
    if (received <= 0) {
        // No bytes at all and a read error share this message, yet only the read error closes the
        // link.
        link.print("Receiving status report (Erase EFM MCU) failed or timeout.\n");
        if (received < 0)
            link.closeAfterTransportFailure();
        return Status::transportFailure;
    }
    if (received <= static_cast<int>(hidReport::status)) {
        link.print("Receiving status report (Erase EFM MCU) failed - reception incomplete.\n");
        return Status::transportFailure;
    }
    // Only a status byte of 0 lets the library phase go on to write.
    return link.buffer()[hidReport::status] == 0 ? Status::ok : Status::dataError;
}

// Sends the request already in the link's buffer and waits for one reply, which replaces it there.
// Gives the reply's byte count, which is at least 1, or noReply after any failure. It neither
// retries nor looks at the reply's content; that is left to the caller.
int FlashProgrammer::sendAndAwait(std::size_t requestLength, std::size_t replyLength, int timeoutMs,
    const char* sendFailedLine, const char* noReplyLine)
{
    const int written = link.transmit(requestLength);
    if (written < 0) {
        link.print(sendFailedLine);
        link.printTransportCause();
        link.closeAfterTransportFailure();
        return noReply;
    }
    // A 64-byte request must go out whole, while a 65-byte one may report 64.
    if (written < static_cast<int>(std::min(requestLength, shortWriteThreshold))) {
        link.print(sendFailedLine);
        return noReply;
    }
    const int received = link.receive(replyLength, timeoutMs);
    if (received <= 0) {
        // The main loop of writeMcuApplication passes null here and prints its own lines, which
        // name the group and packet.
        link.print(noReplyLine);
        if (received < 0)
            link.closeAfterTransportFailure();
        return noReply;
    }
    return received;
}

// Builds and sends one full packet. The reader moves on even when sending fails, so calling this
// again would send the next bytes, not the same ones; callers give up on the first failure
// instead.
int FlashProgrammer::writeMcuPacket(std::uint8_t marker, std::uint8_t group, ImageReader& reader, int timeoutMs,
    const char* sendFailedLine, const char* noReplyLine)
{
    auto& request = link.buffer();
    request.fill(0);
    request[hidReport::number] = protocol::unnumbered;
    request[hidReport::command] = protocol::CMD_WRITE_PAGES_MCU;
    request[hidReport::packet::mcuMarker] = marker;
    request[hidReport::packet::mcuGroup] = group;
    reader.take(&request[hidReport::packet::data], packetPayload);
    return sendAndAwait(unnumberedLength, 64, timeoutMs, sendFailedLine, noReplyLine);
}

// Writes the image in one pass, with no packet sent twice. Replies before the last only have to
// arrive; the last one carries the status of the whole write. After a failure the flash may hold
// part of the image, so ok is the only result that lets a caller carry on.
Status FlashProgrammer::writeMcuApplication(const std::uint8_t* image, std::size_t imageSizeBytes, int pages)
{
    // Covers the whole transfer, so that no other locked operation can slip an exchange between
    // two packets.
    auto lock = link.lockOperation();
    if (!link.isOpen())
        return Status::transportFailure;
    // Must come before the split, whose group numbers are later cut to a single byte.
    if (!fitsRequest(link, "MCU write", "page count", pages, mostMcuPages))
        return Status::refused;
    const PageSplit split = PageSplit::of(pages, mcuPageSizeBytes);
    link.printFormatted("numPages = %d\n", pages);
    link.printFormatted("num_groups = %d\n", split.groups);
    link.printFormatted("rem_pages = %d\n", split.remPages);
    link.printFormatted("rem_packets = %d\n", split.remPackets);
    link.printFormatted("rem_bytes  = %d\n", split.remBytes);

    ImageReader reader { image, imageSizeBytes };
    double progress = 0.0;
    for (int group = 0; group < split.groups; ++group) {
        for (int packet = 0; packet < packetsPerMcuGroup; ++packet) {
            // The marker counts down within a group: packet 0 carries 127 and packet 127 carries
            // 0.
            const int marker = packetsPerMcuGroup - 1 - packet;
            const int received
                = writeMcuPacket(static_cast<std::uint8_t>(marker), static_cast<std::uint8_t>(group), reader,
                    mcuGroupPacketAnswerMs, "Sending page group data FAILED (mcuFlash_Write - main loop).\n", nullptr);
            if (received < 0) {
                link.printFormatted("pageGroupId = %d\n", group);
                link.printFormatted("j = %d\n", packet);
                link.print("Receiving response failed or timeout (mcuFlash_Write - main loop).\n");
                return Status::transportFailure;
            }
        }
        // Progress follows full groups only: with four groups it moves in steps of 0.25. With no
        // full group the loop is skipped, so this never divides by zero.
        progress += 1.0 / split.groups;
        link.setPercentStatus(progress);
    }

    // Groups count from 0, so after two full groups, 0 and 1, the leftover pages go out as group
    // 2.
    const auto finalGroup = static_cast<std::uint8_t>(split.groups);
    for (int packet = 0; packet < split.remPackets; ++packet) {
        // Leftover packets all carry marker 1 rather than counting down; 0 is kept for the closing
        // packet.
        if (writeMcuPacket(1, finalGroup, reader, mcuLeftoverPacketAnswerMs, sendFailedLines[remPackets],
                "Receiving response failed or timeout (mcuFlash_Write - rem packets).\n")
            < 0)
            return Status::transportFailure;
        link.setStatus(1.0, "");
    }

    // The closing packet is sent even when no bytes are left over, because its reply gives the
    // result of the write.
    auto& request = link.buffer();
    request.fill(0);
    request[hidReport::number] = protocol::unnumbered;
    request[hidReport::command] = protocol::CMD_WRITE_PAGES_MCU;
    request[hidReport::packet::mcuMarker] = 0;
    request[hidReport::packet::mcuGroup] = finalGroup;
    // The reader fills only remBytes places below, so without this the rest of the payload would
    // go out as the zeros from fill(0), not as the 0xFF used for padding elsewhere.
    std::memset(&request[hidReport::packet::data], 0xFF, packetPayload);
    reader.take(&request[hidReport::packet::data], static_cast<std::size_t>(split.remBytes));
    const int received = sendAndAwait(unnumberedLength, 64, mcuLastPacketAnswerMs, sendFailedLines[remBytes],
        "Receiving response failed or timeout (mcuFlash_Write - rem bytes).\n");
    if (received < 0)
        return Status::transportFailure;
    // The write is judged on this reply's status byte: a reply that stops
    // before it leaves the request's own command code there.
    if (received <= static_cast<int>(hidReport::status)) {
        link.print("Receiving response failed - reception incomplete (mcuFlash_Write - rem bytes).\n");
        return Status::transportFailure;
    }
    return link.statusSaysError() ? Status::dataError : Status::ok;
}

// Reads the flash back chunk by chunk and stops at the first difference. The requests carry no
// address or chunk number, so the comparison depends on the pedal answering with consecutive
// chunks from the start; a failed exchange therefore ends the check instead of being repeated.
Status FlashProgrammer::verifyMcuApplication(const std::uint8_t* image, std::size_t imageSizeBytes, int pages)
{
    auto lock = link.lockOperation();
    if (!link.isOpen())
        return Status::transportFailure;
    if (!fitsRequest(link, "MCU verification", "page count", pages, mostMcuPages))
        return Status::refused;
    // The division is exact only while the page size is a multiple of the chunk size; otherwise
    // the end of the pages would go unchecked.
    const int chunks = pages * (mcuPageSizeBytes / verifyChunkBytes);
    ImageReader reader { image, imageSizeBytes };
    double progress = 0.0;
    for (int chunk = 0; chunk < chunks; ++chunk) {
        auto& request = link.buffer();
        request.fill(0);
        request[hidReport::number] = protocol::unnumbered;
        request[hidReport::command] = protocol::CMD_READ_PAGES_MCU;
        const int written = link.transmit(verifyChunkBytes);
        if (written < static_cast<int>(verifyChunkBytes)) {
            link.print("Sending CMD_READ_PAGES_MCU command FAILED or timeout.\n");
            link.printTransportCause();
            if (written < 0)
                link.closeAfterTransportFailure();
            return Status::transportFailure;
        }
        const int received = link.receive(verifyChunkBytes, verifyChunkAnswerMs);
        // A chunk must arrive whole, since the comparison below covers its full length and would
        // otherwise take in bytes left from the request.
        if (received < static_cast<int>(verifyChunkBytes)) {
            link.print("Receiving status failed or timeout.\n");
            if (received < 0)
                link.closeAfterTransportFailure();
            return Status::transportFailure;
        }
        progress += 1.0 / chunks;
        link.setPercentStatus(progress);

        std::uint8_t expected[verifyChunkBytes];
        // Past the image's end this expects 0xFF, the same padding writeMcuApplication sends, so
        // the unused end of the last page is checked as well.
        reader.take(expected, verifyChunkBytes);
        // The reply is compared from index 0: it is flash data throughout, with no status or
        // report number in front.
        if (std::memcmp(expected, link.buffer().data(), verifyChunkBytes) != 0) {
            // Prints every byte pair of the chunk, including the equal ones.
            for (std::size_t i = 0; i < sizeof expected; ++i)
                link.printFormatted("sent, recv = %X, %X\n", expected[i], link.buffer()[i]);
            link.printFormatted("Verification ERROR : chunk64# %d.\n", chunk);
            // The pedal answered: its flash holds other bytes than the image.
            return Status::dataError;
        }
    }
    return Status::ok;
}

const FlashProgrammer::EfmVariant& FlashProgrammer::dspVariant()
{
    // Built on the first call and kept for the life of the program, so packets can hold a pointer
    // to it.
    static const EfmVariant variant = { protocol::unnumbered, unnumberedLength, 64,
        { "Writing to EFM-DSP (main loop) FAILED - errors detected (during USB transfer).\n",
            "Writing to EFM-DSP (rem packets) FAILED - errors detected (during USB transfer).\n",
            "Writing to EFM-DSP (rem bytes) FAILED - errors detected (during USB transfer).\n" },
        { "Writing to EFM-DSP (main loop) FAILED - errors detected (during write to EFM).\n",
            "Writing to EFM-DSP (rem packets) FAILED - errors detected (during write to EFM).\n",
            "Writing to EFM-DSP (rem bytes) FAILED - errors detected (during write to EFM).\n" },
        "Receiving response failed or timeout (EFM-DSP - %s).\n" };
    return variant;
}

const FlashProgrammer::EfmVariant& FlashProgrammer::mcuSideVariant()
{
    // Requests are 64 bytes here and replies are read as 63, against 65 and 64 towards the signal
    // processor.
    static const EfmVariant variant = { protocol::numbered64, 64, 63,
        { "Writing to EFM (main loop) FAILED - errors detected (during USB transfer).\n",
            "Writing to EFM (rem packets) FAILED - errors detected (during USB transfer).\n",
            "Writing to EFM (rem bytes) FAILED - errors detected (during USB transfer).\n" },
        { "Writing to EFM (main loop) FAILED - errors detected (during write to EFM).\n",
            "Writing to EFM (rem packets) FAILED - errors detected (during write to EFM).\n",
            "Writing to EFM (rem bytes) FAILED - errors detected (during write to EFM).\n" },
        "Receiving response failed or timeout (EFM - %s).\n" };
    return variant;
}

// The code is the command byte put in every packet; the caller chooses it, and it is not checked
// here.
Status FlashProgrammer::writeDspFlash(
    const std::uint8_t* image, std::size_t imageSizeBytes, int pages, std::uint8_t code)
{
    return efmWrite(dspVariant(), code, image, imageSizeBytes, pages);
}

Status FlashProgrammer::writeExternalFlash(
    const std::uint8_t* image, std::size_t imageSizeBytes, int pages, std::uint8_t code)
{
    return efmWrite(mcuSideVariant(), code, image, imageSizeBytes, pages);
}

// Sends full groups, leftover packets and the closing packet in that order, and returns the first
// result that is not ok. Nothing is sent again, so after a failure the caller has to start over
// from the erase.
Status FlashProgrammer::efmWrite(
    const EfmVariant& variant, std::uint8_t code, const std::uint8_t* image, std::size_t imageSizeBytes, int pages)
{
    auto lock = link.lockOperation();
    if (!link.isOpen())
        return Status::transportFailure;
    if (!fitsRequest(link, "EFM write", "page count", pages, mostEfmPages))
        return Status::refused;
    const PageSplit split = PageSplit::of(pages, efmPageSizeBytes);
    link.printFormatted("EFM_num_groups = %d\n", split.groups);
    link.printFormatted("EFM_rem_pages = %d\n", split.remPages);
    link.printFormatted("EFM_rem_packets = %d\n", split.remPackets);
    link.printFormatted("EFM_rem_bytes = %d\n\n", split.remBytes);

    ImageReader reader { image, imageSizeBytes };
    EfmPacket packet { &variant, code, 0, false, packetPayload, efmPacketAnswerMs, mainLoop };
    double progress = 0.0;
    for (int group = 0; group < split.groups; ++group) {
        packet.group = group;
        for (int index = 0; index < packetsPerEfmGroup; ++index) {
            // Index 63, the last of the 64 packets, closes the group.
            packet.lastOfGroup = index == packetsPerEfmGroup - 1;
            if (const Status result = writeEfmPacket(packet, reader); result != Status::ok)
                return result;
        }
        progress += 1.0 / split.groups;
        link.setPercentStatus(progress);
    }

    // Leftover packets are never flagged as last, because the closing packet below ends their
    // group.
    packet = { &variant, code, split.groups, false, packetPayload, efmPacketAnswerMs, remPackets };
    for (int index = 0; index < split.remPackets; ++index) {
        if (const Status result = writeEfmPacket(packet, reader); result != Status::ok)
            return result;
        link.setStatus(1.0, "");
    }

    // Sent even when remBytes is 0: its flag closes the final group, and its status still counts.
    packet = { &variant, code, split.groups, true, static_cast<std::size_t>(split.remBytes), efmLastPacketAnswerMs,
        remBytes };
    return writeEfmPacket(packet, reader);
}

// Sends one packet and accepts it only when the reply is long enough, echoes the data and reports
// no error, checked in that order.
Status FlashProgrammer::writeEfmPacket(const EfmPacket& packet, ImageReader& reader)
{
    auto& request = link.buffer();
    request.fill(0);
    request[hidReport::number] = packet.variant->reportNumber;
    request[hidReport::command] = packet.code;
    // The group number is split over two bytes, the upper one shared with the flag: group 300
    // (0x12C) puts 0x2C here and leaves 1 for the high bits.
    request[hidReport::packet::efmGroupLow] = static_cast<std::uint8_t>(packet.group & 0xFF);
    request[hidReport::packet::efmGroupHigh]
        = static_cast<std::uint8_t>((static_cast<unsigned>(packet.group >> 8) & hidReport::packet::efmGroupHighBits)
            | (packet.lastOfGroup ? hidReport::packet::lastOfGroup : 0x00));
    // The final packet carries only the bytes left over, the rest stays zero.
    reader.take(&request[hidReport::packet::data], packet.dataBytes);

    // The reply overwrites the link's buffer, so the payload is copied first to have something to
    // compare the echo with.
    std::uint8_t sent[packetPayload];
    std::memcpy(sent, &request[hidReport::packet::data], packetPayload);

    char noReplyLine[96];
    std::snprintf(noReplyLine, sizeof noReplyLine, packet.variant->noReplyFormat, stageNames[packet.stage]);
    const int received = sendAndAwait(packet.variant->requestLength, packet.variant->replyLength, packet.timeoutMs,
        sendFailedLines[packet.stage], noReplyLine);
    if (received < 0)
        return Status::transportFailure;
    // The whole echo must have arrived; otherwise the comparison could read bytes the reply never
    // delivered.
    if (received < static_cast<int>(hidReport::packet::echo + packetPayload)) {
        link.print(noReplyLine);
        return Status::transportFailure;
    }
    // Checked before the status, so data damaged on the way over USB is reported as a transfer
    // error and not as a failed flash write. Only the dataBytes taken from the image are compared,
    // not the zeros behind them.
    if (std::memcmp(sent, &link.buffer()[hidReport::packet::echo], packet.dataBytes) != 0) {
        link.print(packet.variant->echoFailed[packet.stage]);
        return Status::dataError;
    }
    if (protocol::statusMeansError(link.buffer()[hidReport::status])) {
        link.print(packet.variant->statusFailed[packet.stage]);
        return Status::dataError;
    }
    return Status::ok;
}

} // namespace calyra
