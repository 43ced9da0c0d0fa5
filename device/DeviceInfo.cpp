/*
 * Decodes the information reply into plain fields and formats the firmware version from them.
 */
#include "device/DeviceInfo.h"

#include "device/HidReportLayout.h"

#include <cstdio>

namespace calyra {

namespace {
namespace layout = hidReport::info;
} // namespace

DeviceInfo DeviceInfo::fromReply(const Reply& reply)
{
    DeviceInfo info;
    info.bootMode = reply[layout::mode];
    for (std::size_t i = 0; i < layout::serialLength; ++i)
        info.serialNumber[i] = static_cast<char>(reply[layout::serial + i]);
    // The reply's serial bytes carry no terminator of their own here, so the array's seventh place
    // ends the text.
    info.serialNumber[layout::serialLength] = '\0';
    // Major and minor share one byte: 0x21 with revision 3 reads as 2.1.3.
    info.firmwareMajor = reply[layout::version] >> 4;
    info.firmwareMinor = reply[layout::version] & 0x0F;
    info.firmwarePatch = reply[layout::revision];
    info.secondVersionHigh = reply[layout::bootloaderVersion] >> 4;
    info.secondVersionLow = reply[layout::bootloaderVersion] & 0x0F;
    return info;
}

std::string DeviceInfo::versionText() const
{
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d.%d", firmwareMajor, firmwareMinor, firmwarePatch);
    return text;
}

} // namespace calyra
