/*
 * Compares the firmware version in the pedal with that of a package and words the questions put to
 * the user before an update. Both versions are split into three numbers at construction; direction
 * compares them, and askAgain picks its text from the result.
 */
#include "update/FirmwareVersionStep.h"

#include <tuple>

namespace calyra {

namespace {

std::string versionText(int major, int minor, int patch)
{
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

} // namespace

// The package's first byte holds two numbers: 0x12 is major 1, minor 2.
FirmwareVersionStep::FirmwareVersionStep(const DeviceInfo& installed, const FirmwarePackageInfo& package) noexcept
    : installedMajor(installed.firmwareMajor)
    , installedMinor(installed.firmwareMinor)
    , installedPatch(installed.firmwarePatch)
    , packageMajor(package.versionByte1 >> 4)
    , packageMinor(package.versionByte1 & 0x0F)
    , packagePatch(package.versionByte2)
{
}

FirmwareVersionStep::Direction FirmwareVersionStep::direction() const noexcept
{
    // Tuples compare from the left, so the patch counts only when major and minor are equal: 1.2.0
    // is newer than 1.1.9.
    const auto installed = std::tie(installedMajor, installedMinor, installedPatch);
    const auto package = std::tie(packageMajor, packageMinor, packagePatch);
    if (package > installed)
        return Direction::newer;
    return package == installed ? Direction::same : Direction::older;
}

std::string FirmwareVersionStep::installedText() const
{
    return versionText(installedMajor, installedMinor, installedPatch);
}

std::string FirmwareVersionStep::packageText() const
{
    return versionText(packageMajor, packageMinor, packagePatch);
}

std::string FirmwareVersionStep::question(const std::string& packageName) const
{
    return "Update the pedal's firmware from " + installedText() + " to " + packageText() + " ('" + packageName + "')?";
}

std::string FirmwareVersionStep::askAgain() const
{
    switch (direction()) {
    case Direction::older:
        return "Firmware " + packageText() + " is older than the " + installedText()
            + " the pedal runs now: what came since is taken away. Go back to " + packageText() + "?";
    case Direction::same:
        return "Firmware " + packageText() + " is the one the pedal runs already. Write it again?";
    case Direction::newer:
        break;
    }
    // An empty text means that a newer package needs no second question.
    return {};
}

} // namespace calyra
