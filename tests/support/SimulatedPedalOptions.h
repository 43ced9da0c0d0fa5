#pragma once

#include "sim/SimulatedPedal.h"

#include <string>
#include <utility>
#include <vector>

namespace calyra::test {

// A simulated pedal's options: the mode it starts in and the fault words it
// is given ("crc:3", "timeout@2", ...).
inline SimulatedPedal::Options pedalOptions(
    std::vector<std::string> faultWords, PedalFirmware::Mode mode = PedalFirmware::Mode::application)
{
    SimulatedPedal::Options options;
    options.startMode = mode;
    for (const std::string& word : faultWords)
        options.faults.addWord(word);
    return options;
}

} // namespace calyra::test
