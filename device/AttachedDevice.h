#pragma once

#include <string>

namespace calyra {

// One pedal as the USB stack lists it, before anything is sent to it: the
// path that opens it and the serial number its USB descriptor carries. A
// pedal in its bootloader carries none: only its path tells it apart until
// it is opened and asked.
struct AttachedDevice {
    std::string path;
    std::string serialNumber;

    bool operator==(const AttachedDevice& other) const
    {
        return path == other.path && serialNumber == other.serialNumber;
    }
};

} // namespace calyra
