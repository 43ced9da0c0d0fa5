#pragma once

#include "device/DeviceInfo.h"
#include "update/FirmwarePackageInfo.h"

#include <string>

namespace calyra {

// Where a firmware package takes the pedal: up to a newer firmware, back to
// an older one, or the installed one again. Every question before an update
// names both versions, and a step back or in place asks again in its own
// words, as a downgrade is seldom what the user meant.
class FirmwareVersionStep {
public:
    enum class Direction { newer, same, older };

    FirmwareVersionStep(const DeviceInfo& installed, const FirmwarePackageInfo& package) noexcept;

    Direction direction() const noexcept;
    // "2.1.4": the version the pedal reports.
    std::string installedText() const;
    // "1.0.4": the version the package records once it is written.
    std::string packageText() const;

    // "Update the pedal's firmware from 2.1.4 to 1.0.4 ('FILE')?"
    std::string question(const std::string& packageName) const;
    // The second question of an older or the same package; empty for a newer one.
    std::string askAgain() const;

private:
    int installedMajor, installedMinor, installedPatch;
    int packageMajor, packageMinor, packagePatch;
};

} // namespace calyra
