#pragma once

#include <cstddef>
#include <cstdint>

namespace calyra::protocol {

// The one request/reply buffer: the largest request is 65 bytes.
constexpr std::size_t bufferSize = 65;

// Byte 0 of a numbered request: the count of request bytes after it.
constexpr std::uint8_t numbered12 = 0x0B;
constexpr std::uint8_t numbered21 = 0x14;
constexpr std::uint8_t numbered64 = 0x3F;
// Byte 0 of an unnumbered request.
constexpr std::uint8_t unnumbered = 0x00;

// Command codes (byte 1). The same code means different commands in the
// numbered and unnumbered families.
enum CommandCode : std::uint8_t {
    CMD_GET_PEDAL_INFO = 0x00,
    CMD_GET_FIRMWARE_VERSION = 0x00,
    CMD_SET_FIRMWARE_VERSION = 0x01,
    CMD_ERASE_FLASH_MCU = 0x02,
    CMD_WRITE_PAGES_MCU = 0x03,
    CMD_READ_PAGES_MCU = 0x04,
    CMD_ERASE_FLASH_DSP = 0x05,
    CMD_GET_PARAMS = 0x06,
    CMD_WRITE_DSP_BOOTLOADER = 0x06,
    CMD_SET_PARAMS = 0x07,
    CMD_WRITE_DSP_FIRMWARE = 0x07,
    CMD_GET_TITLE = 0x08,
    CMD_SET_TITLE = 0x09,
    CMD_BOOTLOADER_MESSAGE = 0x09,
    CMD_WRITE_BITMAP_DATA = 0x0C,
    CMD_WRITE_PROTOTYPE_DATA = 0x0D,
    CMD_WRITE_RESET_DATA = 0x0E,
    CMD_ERASE_EFM_MCU = 0x0F,
};

// One-way messages (numbered, 12 bytes, no reply).
enum MessageCode : std::uint8_t {
    MSG_UPDATE_FAILED = 0x0A,
    MSG_ENTER_BOOTLOADER = 0x23,
    MSG_PRESETS_RESTORED = 0x24,
};

constexpr std::size_t messageLength = 12;

// The flash memories as the flash commands cut them.
namespace flash {
constexpr int mcuPageSizeBytes = 512;
// The signal processor's flash and the external flash share this page.
constexpr int efmPageSizeBytes = 256;
// A verification reads the MCU area back in chunks of this many bytes.
constexpr int verifyChunkBytes = 64;
// The highest page-group number a packet can carry: 8 bits in an MCU
// packet, 15 bits in an EFM packet.
constexpr int mcuHighestGroup = 0xFF;
constexpr int efmHighestGroup = 0x7FFF;
// Erase counts travel in 16 bits, flash addresses in 24.
constexpr int highestEraseCount = 0xFFFF;
constexpr std::uint32_t highestAddress = 0xFFFFFF;
} // namespace flash

// A status byte means ERROR when four or more of its bits are set.
constexpr bool statusMeansError(std::uint8_t status)
{
    int bits = 0;
    for (std::uint8_t value = status; value != 0; value = static_cast<std::uint8_t>(value & (value - 1)))
        ++bits;
    return bits >= 4;
}

} // namespace calyra::protocol
