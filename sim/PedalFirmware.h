#pragma once

#include "sim/PedalMemory.h"
#include "sim/PedalResponse.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace calyra {

// The pedal's own code: its application and its bootloader, answering one
// request at a time from the memory it runs on.
//
// Both modes answer the two information queries and the preset transfer
// commands (the bootloader keeps the preset memory reachable for a factory
// reset). Only the bootloader answers the flash commands and records a new
// firmware version; a request the mode does not know gets no reply.
class PedalFirmware {
public:
    enum class Mode { application, bootloader };

    PedalFirmware(PedalMemory& memory, Mode mode);

    Mode mode() const { return currentMode; }
    // Starts afresh in `mode`: a transfer under way is forgotten.
    void boot(Mode mode);

    // `request` is the report as written, byte 0 its report number. Bytes past
    // `length` read as zero, as in a padded output report.
    PedalResponse handle(const std::uint8_t* request, std::size_t length);

private:
    static constexpr std::size_t requestCapacity = 65;
    using Request = std::array<std::uint8_t, requestCapacity>;

    // Consecutive packets of one page-group write, or consecutive reads.
    struct StreamCursor {
        bool active = false;
        std::uint8_t code = 0;
        unsigned group = 0;
        std::size_t index = 0;
    };

    PedalResponse handleNumbered(const Request& request);
    PedalResponse handleUnnumbered(const Request& request);
    PedalResponse handleBootloaderCommand(const Request& request);

    PedalResponse deviceInformation() const;
    PedalResponse presetHalf(const Request& request);
    PedalResponse presetTitle() const;
    PedalResponse storePresetHalf(const Request& request);
    PedalResponse storeTitle(const Request& request);
    PedalResponse oneWayMessage(PedalResponse::Restart restart) const;

    PedalResponse recordFirmwareVersion(const Request& request);
    PedalResponse eraseMcu(const Request& request);
    PedalResponse writeMcuPacket(const Request& request);
    PedalResponse readMcuChunk();
    PedalResponse eraseDsp(const Request& request);
    PedalResponse eraseEfm(const Request& request);
    PedalResponse writeEfmPacket(const Request& request, FlashMemory& flash, std::size_t baseAddress);

    // Position of the next packet of `group` within its group, counting from 0.
    std::size_t nextPacketIndex(std::uint8_t code, unsigned group);
    void endStreamsExcept(std::uint8_t reportNumber, std::uint8_t code);

    PedalMemory& memory;
    Mode currentMode;
    std::size_t currentPreset = 0;
    StreamCursor writeCursor;
    std::size_t mcuChunksRead = 0;
};

} // namespace calyra
