/*
 * Decides, from plain lists of attached devices, which one is the user's pedal. Nothing here
 * touches the link or keeps state: the caller passes in the serial number and neighbours it last
 * knew and acts on the verdict. A device comes back only with the chosen or back verdict; with the
 * others it is an empty one.
 */
#include "session/PedalChoice.h"

#include <algorithm>

namespace calyra {

PedalChoice::Choosing PedalChoice::choose(const std::vector<AttachedDevice>& attached, const std::string& wanted)
{
    // A name that matches nothing ends here even when a single pedal is attached, so the sole
    // pedal is never taken in place of the one named.
    if (!wanted.empty()) {
        const auto named = std::find_if(attached.begin(), attached.end(),
            [&wanted](const AttachedDevice& device) { return device.serialNumber == wanted || device.path == wanted; });
        if (named == attached.end())
            return { Verdict::notAttached, {} };
        return { Verdict::chosen, *named };
    }
    if (attached.empty())
        return { Verdict::noPedal, {} };
    if (attached.size() > 1)
        return { Verdict::mustChoose, {} };
    return { Verdict::chosen, attached.front() };
}

PedalChoice::Following PedalChoice::follow(const AttachedDevice& chosen, const std::string& serialNumber,
    const std::vector<AttachedDevice>& others, const std::vector<AttachedDevice>& attached)
{
    if (!serialNumber.empty()) {
        const auto same = std::find_if(attached.begin(), attached.end(),
            [&serialNumber](const AttachedDevice& device) { return device.serialNumber == serialNumber; });
        if (same != attached.end())
            return { Return::back, *same };
    }
    if (std::find(attached.begin(), attached.end(), chosen) != attached.end())
        return { Return::back, chosen };
    // By elimination: if the pedal was last seen beside B and the list now holds B and an X
    // without a serial number, B is one of the others and X alone remains, so X is back. Two such
    // newcomers would be ambiguous.
    std::vector<AttachedDevice> candidates;
    for (const AttachedDevice& device : attached) {
        const bool another = std::find(others.begin(), others.end(), device) != others.end();
        const bool otherSerial = !device.serialNumber.empty() && device.serialNumber != serialNumber;
        if (!another && !otherSerial)
            candidates.push_back(device);
    }
    if (candidates.empty())
        return { Return::away, {} };
    if (candidates.size() > 1)
        return { Return::ambiguous, {} };
    return { Return::back, candidates.front() };
}

std::vector<AttachedDevice> PedalChoice::othersThan(
    const AttachedDevice& pedal, const std::vector<AttachedDevice>& attached)
{
    std::vector<AttachedDevice> others;
    std::copy_if(attached.begin(), attached.end(), std::back_inserter(others),
        [&pedal](const AttachedDevice& device) { return !(device == pedal); });
    return others;
}

} // namespace calyra
