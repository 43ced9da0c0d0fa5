#include "DeviceInfo.h"

#include <cstdio>

namespace calyra {

namespace {
constexpr std::size_t bootModeByte = 1;
constexpr std::size_t serialFirstByte = 2;
constexpr std::size_t serialLength = 6;
constexpr std::size_t versionByte = 8;
constexpr std::size_t patchByte = 9;
constexpr std::size_t secondVersionByte = 10;
} // namespace

DeviceInfo DeviceInfo::fromReply(const Reply& reply)
{
    DeviceInfo info;
    info.bootMode = reply[bootModeByte];
    for (std::size_t i = 0; i < serialLength; ++i)
        info.serialNumber[i] = static_cast<char>(reply[serialFirstByte + i]);
    info.serialNumber[serialLength] = '\0';
    info.firmwareMajor = reply[versionByte] >> 4;
    info.firmwareMinor = reply[versionByte] & 0x0F;
    info.firmwarePatch = reply[patchByte];
    info.secondVersionHigh = reply[secondVersionByte] >> 4;
    info.secondVersionLow = reply[secondVersionByte] & 0x0F;
    return info;
}

std::string DeviceInfo::versionText() const
{
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d.%d", firmwareMajor, firmwareMinor, firmwarePatch);
    return text;
}

} // namespace calyra
