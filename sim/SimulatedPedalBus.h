#pragma once

#include "device/Transport.h"
#include "sim/SimulatedPedal.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace calyra {

// Several simulated pedals on one computer, behind one transport: the list
// names every pedal attached, an open by path picks one, and every report
// then goes to that pedal alone, as a handle from hidapi would.
class SimulatedPedalBus final : public Transport {
public:
    // Attaches a pedal; the bus keeps it for its whole life.
    SimulatedPedal& attach(SimulatedPedal::Options options);
    SimulatedPedal& pedal(std::size_t index) { return *pedals.at(index); }

    int initialise() override;
    void release() override;
    std::vector<AttachedDevice> attachedDevices(std::uint16_t vendorId, std::uint16_t productId) override;
    bool openPath(const std::string& path) override;
    void close() override;
    bool isOpen() const override;
    int write(const std::uint8_t* report, std::size_t length) override;
    int read(std::uint8_t* report, std::size_t capacity, int timeoutMs) override;
    const char* lastError() override;

private:
    std::vector<std::unique_ptr<SimulatedPedal>> pedals;
    SimulatedPedal* opened = nullptr;
    // The pedal the last open went to, whose text tells why it failed.
    SimulatedPedal* lastTried = nullptr;
};

} // namespace calyra
