/*
 * Sets up the pedal's three flash memories and turns erase requests counted in units into byte
 * ranges, with one shared check for alignment and overflow.
 */
#include "sim/PedalMemory.h"

#include <limits>

namespace calyra {

PedalMemory::PedalMemory()
    : mcuFlash(mcuAreaSize)
    , dspFlash(dspFlashSize)
    , efmFlash(efmSize)
{
}

bool PedalMemory::eraseMcuUnits(std::size_t unitCount)
{
    return eraseUnits(mcuFlash, 0, unitCount, mcuEraseUnitSize);
}

bool PedalMemory::eraseDspBlocks(std::size_t address, std::size_t blockCount)
{
    return eraseUnits(dspFlash, address, blockCount, dspEraseBlockSize);
}

bool PedalMemory::eraseEfm(std::size_t address, std::size_t unitCount, std::size_t unitSize)
{
    if (unitSize != efmSmallEraseSize && unitSize != efmLargeEraseSize)
        return false;
    return eraseUnits(efmFlash, address, unitCount, unitSize);
}

bool PedalMemory::eraseUnits(FlashMemory& flash, std::size_t address, std::size_t unitCount, std::size_t unitSize)
{
    // Dividing the limit avoids a product that wraps round and passes for a small range. Three 8
    // KB units from address 0 erase 24576 bytes.
    if (address % unitSize != 0 || unitCount > std::numeric_limits<std::size_t>::max() / unitSize)
        return false;
    return flash.erase(address, unitCount * unitSize);
}

} // namespace calyra
