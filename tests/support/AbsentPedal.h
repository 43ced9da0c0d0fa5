/*
 * Gives fixed answers and keeps no state: the device list is empty, each open fails, and reads and
 * writes return -1 whatever was called before.
 */
#pragma once

#include "device/Transport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace calyra::test {

// A computer with no pedal attached.
class AbsentPedal final : public Transport {
public:
    int initialise() override { return 0; }
    void release() override { }
    // Both arguments are ignored, so no search can find a device.
    std::vector<AttachedDevice> attachedDevices(std::uint16_t, std::uint16_t) override { return {}; }
    bool openPath(const std::string&) override { return false; }
    void close() override { }
    bool isOpen() const override { return false; }
    int write(const std::uint8_t*, std::size_t) override { return -1; }
    int read(std::uint8_t*, std::size_t, int) override { return -1; }
    const char* lastError() override { return "no pedal"; }
};

} // namespace calyra::test
