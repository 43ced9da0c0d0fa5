#pragma once

#include "device/PedalLink.h"

#include <cstddef>
#include <cstdint>

namespace calyra {

// Erasing, programming and verifying the pedal's flash memories while it
// runs its bootloader: the microcontroller's application area (MCU), the
// signal processor's flash (DSP) and the external flash (EFM). Each answers
// ok, transportFailure (link not open, a failed send, no reply or a short
// one) or dataError (an ERROR status after the last attempt, an echo or a
// read-back that differs from the image).
//
// Images are passed as bytes in memory; a write of more pages than the image
// fills reads 0xFF (erased flash) past the image's end. A page count, erase
// count or address that its request cannot carry is refused before anything
// is sent.
class FlashProgrammer {
public:
    explicit FlashProgrammer(PedalLink& link);

    // Erases `count` 8 KB units from the start of the MCU application area.
    Status eraseMcuApplication(int count);
    // Erases `count` 4 KB blocks of DSP flash from `address`.
    Status eraseDspFlash(std::uint32_t address, int count);
    // Erases EFM units (selector 0: 4 KB blocks, 2: 64 KB blocks). Only a
    // status byte of 0 is ok; any other is a data error, and a request that
    // did not go out whole or no whole status is a transport failure.
    Status eraseExternalFlash(std::uint32_t address, int count, std::uint8_t unitSelector);

    // Writes `pages` MCU pages from the start of the application area.
    Status writeMcuApplication(const std::uint8_t* image, std::size_t imageSizeBytes, int pages);
    // Reads back `pages` MCU pages in 64-byte chunks and compares them with the image.
    Status verifyMcuApplication(const std::uint8_t* image, std::size_t imageSizeBytes, int pages);
    // Writes `pages` pages of 256 bytes with CMD_WRITE_DSP_BOOTLOADER or CMD_WRITE_DSP_FIRMWARE.
    Status writeDspFlash(const std::uint8_t* image, std::size_t imageSizeBytes, int pages, std::uint8_t code);
    // Writes `pages` pages of 256 bytes with CMD_WRITE_BITMAP_DATA, _PROTOTYPE_DATA or _RESET_DATA.
    Status writeExternalFlash(const std::uint8_t* image, std::size_t imageSizeBytes, int pages, std::uint8_t code);

private:
    struct ImageReader;
    struct EfmVariant;
    struct EfmPacket;
    static const EfmVariant& dspVariant();
    static const EfmVariant& mcuSideVariant();

    int sendAndAwait(std::size_t requestLength, std::size_t replyLength, int timeoutMs, const char* sendFailedLine,
        const char* noReplyLine);
    int writeMcuPacket(std::uint8_t marker, std::uint8_t group, ImageReader& reader, int timeoutMs,
        const char* sendFailedLine, const char* noReplyLine);
    Status efmWrite(
        const EfmVariant& variant, std::uint8_t code, const std::uint8_t* image, std::size_t imageSizeBytes, int pages);
    Status writeEfmPacket(const EfmPacket& packet, ImageReader& reader);

    PedalLink& link;
};

} // namespace calyra
