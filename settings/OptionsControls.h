#pragma once

#include <array>
#include <optional>
#include <vector>

namespace calyra {

// The five panels of the options strip, left to right.
enum class OptionsPanel { inputVol, groupA, groupB, masterVol, cleanBoost };

// Every control of the options strip.
enum class OptionsControl {
    inputVolume,
    expanderEnable,
    limiterEnable,
    expanderMode,
    expanderDelay,
    limiterInputGain,
    limiterThreshold,
    limiterAttack,
    eqChannelMode,
    boostChannelMode,
    limiterChannelMode,
    leftChannel,
    rightChannel,
    routeLeftToRight,
    routeRightToLeft,
    swapChannels,
    masterVolume,
    boostLevel,
    engage,
};

constexpr std::array<OptionsControl, 19> allOptionsControls { OptionsControl::inputVolume,
    OptionsControl::expanderEnable, OptionsControl::limiterEnable, OptionsControl::expanderMode,
    OptionsControl::expanderDelay, OptionsControl::limiterInputGain, OptionsControl::limiterThreshold,
    OptionsControl::limiterAttack, OptionsControl::eqChannelMode, OptionsControl::boostChannelMode,
    OptionsControl::limiterChannelMode, OptionsControl::leftChannel, OptionsControl::rightChannel,
    OptionsControl::routeLeftToRight, OptionsControl::routeRightToLeft, OptionsControl::swapChannels,
    OptionsControl::masterVolume, OptionsControl::boostLevel, OptionsControl::engage };

// The callback slot a control reports its changes through: the panel holding
// the slot and the id the strip installs it with.
struct ReportSlot {
    OptionsPanel panel;
    int callbackId;
};

// Which controls report a change, and through which slot: each one through a
// slot of its own. The enable buttons, the boost knob and "Engage" report
// nothing.
std::optional<ReportSlot> reportSlotOf(OptionsControl control);

// The callback ids a panel accepts, first slot first.
std::vector<int> acceptedCallbackIds(OptionsPanel panel);

} // namespace calyra
