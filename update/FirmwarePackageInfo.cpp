#include "FirmwarePackageInfo.h"

namespace calyra {

void FirmwarePackageInfo::adoptPackage(const FirmwarePackageInfo& opened) noexcept
{
    const bool keptBlockADone = blockADone;
    *this = opened;
    blockADone = keptBlockADone;
}

} // namespace calyra
