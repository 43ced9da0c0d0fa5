#pragma once

namespace calyra {

// How long the program gives the pedal to restart before it connects again.
constexpr int bootloaderRestartWaitMs = 3000;
constexpr int updateRestartWaitMs = 2500;
constexpr int factoryResetRestartWaitMs = 4000;

} // namespace calyra
