/*
 * Answers request reports for the simulated pedal, one at a time, from the PedalMemory it holds by
 * reference. handle copies a report into a fixed zero-filled buffer, ends the streams it
 * interrupts, and dispatches by report number, then by command and mode. A handler returns a
 * PedalResponse, and a default one means no reply. Flash packets and microcontroller reads do not
 * carry their full position, so the order of requests decides where they land, tracked in
 * writeCursor and mcuChunksRead. Title requests likewise depend on the preset chosen by an earlier
 * preset request.
 */
#include "sim/PedalFirmware.h"

#include "bytes/LittleEndian.h"
#include "device/Crc16.h"
#include "device/HidReportLayout.h"
#include "device/PageSplit.h"
#include "device/PedalProtocol.h"
#include "eq/PresetRecord.h"

#include <algorithm>

namespace calyra {

namespace {

using namespace protocol;

constexpr std::uint8_t statusOk = 0x00;
constexpr std::uint8_t statusError = 0xFF;

constexpr std::uint8_t applicationModeByte = 0x00;
constexpr std::uint8_t bootloaderModeByte = 0x01;

namespace info = hidReport::info;
namespace params = hidReport::params;
namespace title = hidReport::title;
namespace firmwareVersion = hidReport::firmwareVersion;
namespace erase = hidReport::erase;

// Page-group packets of the MCU area and of the EFM paths.
namespace packet {
using namespace hidReport::packet;
constexpr std::size_t dataSize = PageSplit::packetPayload;
constexpr std::size_t mcuGroupSize = PageSplit::pagesPerGroup * protocol::flash::mcuPageSizeBytes;
constexpr std::size_t efmGroupSize = PageSplit::pagesPerGroup * protocol::flash::efmPageSizeBytes;
// Rounded up so that a partly filled last packet would still count. The final-packet tests and the
// index limits further down rest on these two counts, which is why the assertion pins them.
constexpr std::size_t mcuPacketsPerGroup = (mcuGroupSize + dataSize - 1) / dataSize;
constexpr std::size_t efmPacketsPerGroup = (efmGroupSize + dataSize - 1) / dataSize;
static_assert(mcuPacketsPerGroup == 128 && efmPacketsPerGroup == 64);
} // namespace packet

constexpr std::size_t mcuChunkSize = protocol::flash::verifyChunkBytes;

// A write is made of whole pages: the final packet fills the last page, and
// what it carries beyond that page (padding) is not programmed.
std::size_t bytesUpToPageEnd(std::size_t offset, std::size_t pageSizeBytes)
{
    // Rounds the offset up to a multiple of the page size. With pages of 100 bytes, offset 90
    // gives a page end of 189 / 100 * 100 = 100 and so 10 bytes; an offset already on a page
    // boundary gives 0.
    const std::size_t pageEnd = (offset + pageSizeBytes - 1) / pageSizeBytes * pageSizeBytes;
    return std::min(pageEnd - offset, packet::dataSize);
}

// `length` counts the payload alone. The two CRC bytes behind it are run through the check as
// well, and an intact block leaves a remainder of 0, so length + 2 bytes must be readable.
bool crcHolds(const std::uint8_t* bytes, std::size_t length)
{
    return crc16(bytes, length + 2) == 0;
}

PedalResponse statusReply(bool ok)
{
    PedalResponse response;
    response.kind = PedalResponse::Kind::statusReply;
    response.report[PedalResponse::statusOffset] = ok ? statusOk : statusError;
    return response;
}

// Seals a data reply: its payload of `length` bytes starts at byte 1 and the
// CRC over it follows directly, high byte first.
PedalResponse sealedDataReply(PedalResponse response, std::size_t length)
{
    response.kind = PedalResponse::Kind::dataReply;
    // The CRC takes the two bytes behind the payload, so a 64-byte report has room for at most 61
    // payload bytes: 61 of them fill bytes 1 to 61 and the CRC bytes 62 and 63. Nothing here
    // checks that limit.
    appendCrc16(response.report.data() + 1, length);
    response.crcOffset = 1 + length;
    return response;
}

PedalResponse dataReply(const std::uint8_t* payload, std::size_t length)
{
    PedalResponse response;
    std::copy_n(payload, length, response.report.begin() + 1);
    return sealedDataReply(response, length);
}

// Judges a code within its own report family, as the dispatchers do, so an unnumbered write code
// sent in a numbered report does not keep a write stream going.
bool isWritePacket(std::uint8_t reportNumber, std::uint8_t code)
{
    if (reportNumber == unnumbered)
        return code == CMD_WRITE_PAGES_MCU || code == CMD_WRITE_DSP_BOOTLOADER || code == CMD_WRITE_DSP_FIRMWARE;
    return code == CMD_WRITE_BITMAP_DATA || code == CMD_WRITE_PROTOTYPE_DATA || code == CMD_WRITE_RESET_DATA;
}

} // namespace

PedalFirmware::PedalFirmware(PedalMemory& pedalMemory, Mode mode)
    : memory(pedalMemory)
    , currentMode(mode)
{
}

// Leaves the memory alone, so presets, versions and flash contents outlast a restart. Title
// requests refer to preset 0 again until a preset request picks another.
void PedalFirmware::boot(Mode mode)
{
    currentMode = mode;
    currentPreset = 0;
    writeCursor = {};
    mcuChunksRead = 0;
}

PedalResponse PedalFirmware::handle(const std::uint8_t* bytes, std::size_t length)
{
    Request request {};
    // Cuts off what exceeds the buffer and leaves missing bytes zero, which lets the handlers read
    // fixed offsets without checking a length. A 10-byte report leaves bytes 10 to 64 at zero.
    std::copy_n(bytes, std::min(length, request.size()), request.begin());
    // Has to come before the dispatch, because readMcuChunk and nextPacketIndex trust whatever
    // position is left. A request that is then ignored or refused still ends the streams.
    endStreamsExcept(request[0], request[1]);
    if (request[0] == unnumbered)
        return handleUnnumbered(request);
    return handleNumbered(request);
}

// The two streams end independently: the read position survives only another unnumbered
// CMD_READ_PAGES_MCU, the write position only a write packet with the same code as the one before.
void PedalFirmware::endStreamsExcept(std::uint8_t reportNumber, std::uint8_t code)
{
    if (reportNumber != unnumbered || code != CMD_READ_PAGES_MCU)
        mcuChunksRead = 0;
    if (!isWritePacket(reportNumber, code) || code != writeCursor.code)
        writeCursor.active = false;
}

PedalResponse PedalFirmware::handleNumbered(const Request& request)
{
    const bool inBootloader = currentMode == Mode::bootloader;
    switch (request[1]) {
    case CMD_GET_PEDAL_INFO:
        return deviceInformation();
    case CMD_GET_PARAMS:
        return presetHalf(request);
    case CMD_SET_PARAMS:
        return storePresetHalf(request);
    case CMD_GET_TITLE:
        return presetTitle();
    case CMD_SET_TITLE:
        return storeTitle(request);
    case MSG_ENTER_BOOTLOADER:
        // A pedal already in its bootloader takes the message without restarting again.
        return oneWayMessage(inBootloader ? PedalResponse::Restart::none : PedalResponse::Restart::intoBootloader);
    case MSG_PRESETS_RESTORED:
    case MSG_UPDATE_FAILED:
        return oneWayMessage(PedalResponse::Restart::none);
    // The three external flash writes share one routine and differ only in base address. Outside
    // the bootloader they fall through to an empty response, so the sender gets no reply rather
    // than an error status.
    case CMD_WRITE_BITMAP_DATA:
        return inBootloader ? writeEfmPacket(request, memory.efm(), PedalMemory::efmBitmapAddress) : PedalResponse {};
    case CMD_WRITE_PROTOTYPE_DATA:
        return inBootloader ? writeEfmPacket(request, memory.efm(), PedalMemory::efmPrototypeAddress)
                            : PedalResponse {};
    case CMD_WRITE_RESET_DATA:
        return inBootloader ? writeEfmPacket(request, memory.efm(), PedalMemory::efmFactoryAddress) : PedalResponse {};
    case CMD_ERASE_EFM_MCU:
        return inBootloader ? eraseEfm(request) : PedalResponse {};
    default:
        return {};
    }
}

PedalResponse PedalFirmware::handleUnnumbered(const Request& request)
{
    const bool inBootloader = currentMode == Mode::bootloader;
    if (request[1] == CMD_GET_FIRMWARE_VERSION)
        return deviceInformation();
    if (request[1] == CMD_BOOTLOADER_MESSAGE)
        return oneWayMessage(inBootloader ? PedalResponse::Restart::intoApplication : PedalResponse::Restart::none);
    return inBootloader ? handleBootloaderCommand(request) : PedalResponse {};
}

PedalResponse PedalFirmware::handleBootloaderCommand(const Request& request)
{
    switch (request[1]) {
    case CMD_SET_FIRMWARE_VERSION:
        return recordFirmwareVersion(request);
    case CMD_ERASE_FLASH_MCU:
        return eraseMcu(request);
    case CMD_WRITE_PAGES_MCU:
        return writeMcuPacket(request);
    case CMD_READ_PAGES_MCU:
        return readMcuChunk();
    case CMD_ERASE_FLASH_DSP:
        return eraseDsp(request);
    case CMD_WRITE_DSP_BOOTLOADER:
        return writeEfmPacket(request, memory.dsp(), PedalMemory::dspBootloaderAddress);
    case CMD_WRITE_DSP_FIRMWARE:
        return writeEfmPacket(request, memory.dsp(), PedalMemory::dspFirmwareAddress);
    default:
        return {};
    }
}

PedalResponse PedalFirmware::deviceInformation() const
{
    PedalResponse response;
    auto& record = response.report;
    record[info::mode] = currentMode == Mode::bootloader ? bootloaderModeByte : applicationModeByte;
    std::copy(memory.serialNumber.begin(), memory.serialNumber.end(), record.begin() + info::serial);
    record[info::version] = memory.firmwareVersion;
    record[info::revision] = memory.firmwareRevision;
    record[info::bootloaderVersion] = memory.bootloaderVersion;
    // The payload begins at byte 1 and stops before info::crc, hence the minus one; the CRC then
    // sits exactly at info::crc.
    return sealedDataReply(response, info::crc - 1);
}

PedalResponse PedalFirmware::presetHalf(const Request& request)
{
    const std::size_t half = request[params::half];
    const std::size_t preset = request[params::preset];
    // A bad half or preset is met with silence, since a data reply has no status byte, and the
    // current preset stays as it was.
    if (half > 1 || preset >= PedalMemory::presetCount)
        return {};
    // Reading a half also selects the preset that presetTitle and storeTitle work on.
    currentPreset = preset;
    return dataReply(memory.presetBlock(preset).data() + half * params::halfSize, params::halfSize);
}

PedalResponse PedalFirmware::presetTitle() const
{
    const PedalMemory::Title& stored = memory.title(currentPreset);
    return dataReply(stored.data(), stored.size());
}

PedalResponse PedalFirmware::storePresetHalf(const Request& request)
{
    const std::size_t half = request[params::half];
    const std::size_t preset = request[params::preset];
    // The CRC covers the preset byte up to the CRC itself. It is checked along with both ranges
    // before anything changes, so a refused request leaves the block and the selected preset
    // untouched.
    const bool intact = crcHolds(&request[params::preset], params::requestCrc - params::preset);
    if (!intact || half > 1 || preset >= PedalMemory::presetCount)
        return statusReply(false);
    currentPreset = preset;
    std::copy_n(&request[params::requestData], params::halfSize,
        memory.presetBlock(preset).begin() + static_cast<std::ptrdiff_t>(half * params::halfSize));
    return statusReply(true);
}

PedalResponse PedalFirmware::storeTitle(const Request& request)
{
    // The flag byte is covered by the CRC, but its value is not looked at. The title goes to the
    // preset last selected by an accepted preset request.
    if (!crcHolds(&request[title::flag], title::requestCrc - title::flag))
        return statusReply(false);
    std::copy_n(&request[title::requestData], PedalMemory::titleSize, memory.title(currentPreset).begin());
    return statusReply(true);
}

// Only asks for the restart: the firmware stays in its present mode until the owner calls boot.
PedalResponse PedalFirmware::oneWayMessage(PedalResponse::Restart restart) const
{
    PedalResponse response;
    response.kind = PedalResponse::Kind::oneWayMessage;
    response.restart = restart;
    return response;
}

PedalResponse PedalFirmware::recordFirmwareVersion(const Request& request)
{
    if (!crcHolds(&request[firmwareVersion::versionByte], firmwareVersion::crc - firmwareVersion::versionByte))
        return statusReply(false);
    // Sets just the numbers that deviceInformation reports; they are not derived from what has
    // been programmed into flash.
    memory.firmwareVersion = request[firmwareVersion::versionByte];
    memory.firmwareRevision = request[firmwareVersion::revision];
    return statusReply(true);
}

PedalResponse PedalFirmware::eraseMcu(const Request& request)
{
    return statusReply(memory.eraseMcuUnits(LittleEndian::read(&request[erase::mcuCount], 2)));
}

PedalResponse PedalFirmware::eraseDsp(const Request& request)
{
    // Three bytes, lowest first: 00 10 00 reads as 0x1000, the start of the second 4 KB block.
    const unsigned address = LittleEndian::read(&request[erase::address], 3);
    return statusReply(memory.eraseDspBlocks(address, LittleEndian::read(&request[erase::count], 2)));
}

PedalResponse PedalFirmware::eraseEfm(const Request& request)
{
    const std::uint8_t selector = request[erase::unitSelector];
    if (selector != erase::efmSmallUnits && selector != erase::efmLargeUnits)
        return statusReply(false);
    // The unit size also sets the alignment the address must have: 0x1000 is accepted for 4 KB
    // units and refused for 64 KB units.
    const std::size_t unitSize
        = selector == erase::efmLargeUnits ? PedalMemory::efmLargeEraseSize : PedalMemory::efmSmallEraseSize;
    const unsigned address = LittleEndian::read(&request[erase::address], 3);
    return statusReply(memory.eraseEfm(address, LittleEndian::read(&request[erase::count], 2), unitSize));
}

// The packet's marker counts down within a group, but a packet carries no
// address: it lands after the packets of its group that came before it.
PedalResponse PedalFirmware::writeMcuPacket(const Request& request)
{
    const unsigned group = request[packet::mcuGroup];
    // Advances the position even if the packet is refused below, so a failed packet still uses up
    // its place in the group.
    const std::size_t index = nextPacketIndex(CMD_WRITE_PAGES_MCU, group);
    const std::size_t address = group * packet::mcuGroupSize + index * packet::dataSize;
    // Marker 0 before the end of a group is the final packet of the write.
    const bool finalPacket = request[packet::mcuMarker] == 0 && index != packet::mcuPacketsPerGroup - 1;
    const std::size_t length
        = finalPacket ? bytesUpToPageEnd(address, protocol::flash::mcuPageSizeBytes) : packet::dataSize;
    // The index is tested first so that a 129th packet for one group is refused instead of
    // spilling into the next group's addresses.
    const bool written
        = index < packet::mcuPacketsPerGroup && memory.mcu().program(address, &request[packet::data], length);
    return statusReply(written);
}

PedalResponse PedalFirmware::readMcuChunk()
{
    PedalResponse response;
    response.kind = PedalResponse::Kind::rawReply;
    // The request names no address: the third read in a row starts at 2 * mcuChunkSize, and any
    // other request in between sends the next read back to the start. The data fills the report
    // from byte 0, so a chunk must fit in 64 bytes.
    memory.mcu().read(mcuChunksRead * mcuChunkSize, response.report.data(), mcuChunkSize);
    ++mcuChunksRead;
    return response;
}

PedalResponse PedalFirmware::writeEfmPacket(const Request& request, FlashMemory& flash, std::size_t baseAddress)
{
    // The high group bits share their byte with the last-of-group flag, so they are masked before
    // the shift. A low byte of 0x05 with high bits of 1 gives 0x105, group 261.
    const unsigned group
        = request[packet::efmGroupLow] | (request[packet::efmGroupHigh] & packet::efmGroupHighBits) << 8;
    const std::size_t index = nextPacketIndex(request[1], group);
    const std::size_t offset = group * packet::efmGroupSize + index * packet::dataSize;
    // The last-of-group flag before the end of a group marks the final packet of the write.
    const bool finalPacket
        = (request[packet::efmGroupHigh] & packet::lastOfGroup) != 0 && index != packet::efmPacketsPerGroup - 1;
    const std::size_t length
        = finalPacket ? bytesUpToPageEnd(offset, protocol::flash::efmPageSizeBytes) : packet::dataSize;
    const bool written
        = index < packet::efmPacketsPerGroup && flash.program(baseAddress + offset, &request[packet::data], length);
    PedalResponse response = statusReply(written);
    // Echoes the data as received, padding included, and not what the flash now holds. It is sent
    // even when programming failed, so the status byte alone tells the outcome.
    std::copy_n(&request[packet::data], packet::dataSize, response.report.begin() + packet::echo);
    response.echoOffset = packet::echo;
    return response;
}

// Packets for groups 4, 4, 5 get indexes 0, 1, 0. The code needs no comparison here, because
// endStreamsExcept has already dropped a cursor that belongs to another command. Sending a group
// again without a break continues its count instead of restarting it.
std::size_t PedalFirmware::nextPacketIndex(std::uint8_t code, unsigned group)
{
    if (!writeCursor.active || writeCursor.group != group) {
        writeCursor.active = true;
        writeCursor.code = code;
        writeCursor.group = group;
        writeCursor.index = 0;
    }
    return writeCursor.index++;
}

} // namespace calyra
