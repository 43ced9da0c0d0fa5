#pragma once

#include "device/PedalGeometry.h"
#include "device/PedalProtocol.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace calyra {

// Where the library update puts its three parts in the pedal's external
// flash, and how each is erased and cut into pages.
class LibraryPlan {
public:
    static constexpr std::uint32_t pageBytes = protocol::flash::efmPageSizeBytes;
    static constexpr std::uint32_t smallEraseUnitBytes = PedalGeometry::efmSmallEraseUnitBytes;
    static constexpr std::uint32_t largeEraseUnitBytes = PedalGeometry::efmLargeEraseUnitBytes;

    struct Area {
        std::uint32_t eraseStartAddress;
        std::uint32_t eraseUnitBytes;
        std::size_t lengthBytes;

        std::uint32_t eraseUnits() const noexcept { return ceilDiv(lengthBytes, eraseUnitBytes); }
        std::uint32_t pages() const noexcept { return ceilDiv(lengthBytes, pageBytes); }
    };

    // Phase 1: the display bitmaps, 276012 bytes at 0x000000 (5 units of
    // 64 KB, 1079 pages).
    static Area bitmaps();
    // Phase 2: the EQ prototypes, 2816 bytes at 0x200000 (1 unit, 11 pages).
    static Area prototypes();
    // Phase 3: the factory image, 9315 bytes at 0x202000 (3 units, 37 pages).
    static Area factoryData();

    // `bytes` grown to whole pages with erased flash (0xFF).
    static std::vector<std::uint8_t> padToPages(std::vector<std::uint8_t> bytes);

private:
    static std::uint32_t ceilDiv(std::size_t value, std::uint32_t divisor) noexcept
    {
        return static_cast<std::uint32_t>(value / divisor + (value % divisor != 0 ? 1 : 0));
    }
};

} // namespace calyra
