#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace calyra {

// The device information record both information queries answer with.
class DeviceInfo {
public:
    static constexpr std::size_t replySize = 64;
    using Reply = std::array<std::uint8_t, replySize>;

    // Decodes a reply whose CRC has been checked.
    static DeviceInfo fromReply(const Reply& reply);

    bool runsBootloader() const { return bootMode == 1; }
    // "%d.%d.%d" of major, minor and patch.
    std::string versionText() const;

    std::uint8_t bootMode = 0;
    std::array<char, 7> serialNumber { 'x', 'x', 'x', 'x', 'x', 'x', '\0' };
    int firmwareMajor = 0;
    int firmwareMinor = 0;
    int firmwarePatch = 0;
    int secondVersionHigh = 0;
    int secondVersionLow = 0;
};

} // namespace calyra
