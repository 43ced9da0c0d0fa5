#pragma once

#include "tests/support/rig/EmulatedPedal.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

typedef struct _UMockdevTestbed UMockdevTestbed;

namespace calyra::test {

// A computer's USB bus with Velmora pedals on it, for programs started under
// umockdev's preload library: they see the pedals in sysfs, through libudev
// and at /dev/hidrawN, and nothing of the real machine's devices. Any number
// of pedals, each with its own slot and serial number, can be plugged in and
// pulled out while a program runs.
class PedalRig {
public:
    PedalRig();
    ~PedalRig();
    PedalRig(const PedalRig&) = delete;
    PedalRig& operator=(const PedalRig&) = delete;

    EmulatedPedal& plugIn(EmulatedPedal::Setup setup);
    EmulatedPedal& plugIn();

    // What a program needs in its environment to run on this bus instead of
    // the computer's: NAME=value words.
    std::vector<std::pair<std::string, std::string>> environment() const;
    std::filesystem::path root() const { return rootFolder; }

    // Lets a program started as another user reach the emulated nodes: the
    // preload library opens the rig's request sockets on every open of a node.
    void openToEveryone();

private:
    UMockdevTestbed* testbed;
    std::filesystem::path rootFolder;
    std::mutex testbedLock;
    std::vector<std::unique_ptr<EmulatedPedal>> pedals;
};

} // namespace calyra::test
