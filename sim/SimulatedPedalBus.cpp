/*
 * Puts several simulated pedals behind one transport, passing reports to the pedal last opened by
 * path and gathering the device list from all of them. An open drops the previous handle first,
 * then remembers the pedal it tries, and marks it as opened only on success. Those two pointers
 * decide where reads, writes and the error text come from.
 */
#include "sim/SimulatedPedalBus.h"

namespace calyra {

namespace {
constexpr const char* absentError = "No pedal is attached at this path.";
} // namespace

SimulatedPedal& SimulatedPedalBus::attach(SimulatedPedal::Options options)
{
    pedals.push_back(std::make_unique<SimulatedPedal>(std::move(options)));
    return *pedals.back();
}

int SimulatedPedalBus::initialise()
{
    return 0;
}

void SimulatedPedalBus::release()
{
    close();
}

std::vector<AttachedDevice> SimulatedPedalBus::attachedDevices(std::uint16_t vendorId, std::uint16_t productId)
{
    std::vector<AttachedDevice> devices;
    for (const auto& pedal : pedals)
        for (AttachedDevice& device : pedal->attachedDevices(vendorId, productId))
            devices.push_back(std::move(device));
    return devices;
}

bool SimulatedPedalBus::openPath(const std::string& path)
{
    close();
    // Cleared so that a path no pedal has reports absentError, not the text of an earlier attempt.
    lastTried = nullptr;
    for (const auto& pedal : pedals)
        if (pedal->devicePath() == path) {
            // Set before the attempt: when the pedal refuses, `opened` stays null and lastError
            // still finds its text.
            lastTried = pedal.get();
            if (!pedal->openPath(path))
                return false;
            opened = pedal.get();
            return true;
        }
    return false;
}

void SimulatedPedalBus::close()
{
    if (opened != nullptr)
        opened->close();
    opened = nullptr;
}

bool SimulatedPedalBus::isOpen() const
{
    return opened != nullptr && opened->isOpen();
}

int SimulatedPedalBus::write(const std::uint8_t* report, std::size_t length)
{
    return opened != nullptr ? opened->write(report, length) : -1;
}

int SimulatedPedalBus::read(std::uint8_t* report, std::size_t capacity, int timeoutMs)
{
    return opened != nullptr ? opened->read(report, capacity, timeoutMs) : -1;
}

const char* SimulatedPedalBus::lastError()
{
    if (opened != nullptr)
        return opened->lastError();
    return lastTried != nullptr ? lastTried->lastError() : absentError;
}

} // namespace calyra
