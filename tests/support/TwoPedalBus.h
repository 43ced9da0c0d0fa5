#pragma once

#include "sim/SimulatedPedalBus.h"

namespace calyra::test {

// Two simulated pedals on one computer, a stereo rig's: the stage pedal and
// the spare, each with its own serial number and path, restarting quickly.
struct TwoPedalBus {
    static constexpr int restartDelayMs = 20;

    static SimulatedPedal::Options pedalOptions(
        const char* path, PedalMemory::SerialNumber serial, PedalFirmware::Mode mode)
    {
        SimulatedPedal::Options options;
        options.devicePath = path;
        options.serialNumber = serial;
        options.startMode = mode;
        options.bootloaderRestartDelayMs = restartDelayMs;
        options.applicationRestartDelayMs = restartDelayMs;
        return options;
    }

    explicit TwoPedalBus(PedalFirmware::Mode spareMode = PedalFirmware::Mode::application)
        : stage(
            bus.attach(pedalOptions("sim:stage", { 'V', 'L', '4', '8', '2', '1' }, PedalFirmware::Mode::application)))
        , spare(bus.attach(pedalOptions("sim:spare", { 'V', 'L', '5', '0', '0', '7' }, spareMode)))
    {
    }

    SimulatedPedalBus bus;
    SimulatedPedal& stage;
    SimulatedPedal& spare;
};

} // namespace calyra::test
