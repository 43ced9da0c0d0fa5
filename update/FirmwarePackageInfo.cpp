#include "update/FirmwarePackageInfo.h"

namespace calyra {

void FirmwarePackageInfo::adoptPackage(const FirmwarePackageInfo& opened) noexcept
{
    // A written Block A is skipped only on a new attempt with the same
    // package; another package must bring its own microcontroller image.
    const bool samePackage = opened.versionByte1 == versionByte1 && opened.versionByte2 == versionByte2
        && opened.mcuImageSize == mcuImageSize && opened.blockAOffset == blockAOffset;
    const bool keptBlockADone = blockADone && samePackage;
    *this = opened;
    blockADone = keptBlockADone;
}

} // namespace calyra
