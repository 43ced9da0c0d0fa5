#pragma once

#include "device/PedalGeometry.h"

#include <array>

namespace calyra::test {

// The pedal's last preset, counted from 0.
constexpr int lastPreset = PedalGeometry::lastPreset;

// Numbers that name none of the pedal's presets: below the first, the first
// past the last, and one far past whose low byte alone would name a preset.
constexpr std::array<int, 3> presetsOutOfRange { -1, PedalGeometry::presetCount, 300 };

} // namespace calyra::test
