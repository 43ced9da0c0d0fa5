#pragma once

#include "platform/PedalPlugWatch.h"
#include "session/HotPlugRule.h"

#include <juce_events/juce_events.h>

#include <functional>

namespace calyra {

// Looks a few times a second on the message thread at what the system says
// was plugged in or pulled out, and hands each change on.
class PlugFollower final : private juce::Timer {
public:
    static constexpr int pollMs = 250;

    explicit PlugFollower(std::function<void(HotPlugRule::Change)> plugged);
    ~PlugFollower() override;
    PlugFollower(const PlugFollower&) = delete;
    PlugFollower& operator=(const PlugFollower&) = delete;

private:
    void timerCallback() override;

    platform::PedalPlugWatch watch;
    std::function<void(HotPlugRule::Change)> onPlugged;
};

} // namespace calyra
