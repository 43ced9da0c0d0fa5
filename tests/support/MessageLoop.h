#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <memory>

namespace calyra::test {

// How long a window test waits for what it expects before it fails: far
// longer than anything takes on a quiet machine, so that a machine busy with
// other builds slows a test down instead of failing it.
constexpr int messageLoopDeadlineMs = 10000;

// Runs the message loop until `done` holds, for at most `timeoutMs`; true
// when it came to hold. A test waits this way on what it needs to have
// happened, never for a fixed time.
inline bool pumpUntil(const std::function<bool()>& done, int timeoutMs = messageLoopDeadlineMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    while (!done()) {
        if (juce::Time::getMillisecondCounter() >= deadline)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    }
    return true;
}

// Runs the message loop until every message posted before this call has been
// delivered, and what those posted in turn, three deep: what a key or click
// posted for later (a button pressed with Return clicks itself that way, a
// combo box tells its listeners so, and they repaint). At most `timeoutMs`
// for each depth; true when all were delivered.
inline bool pumpPostedMessages(int timeoutMs = messageLoopDeadlineMs)
{
    for (int depth = 0; depth < 3; ++depth) {
        // Shared with the message: it may be delivered after a wait that gave up.
        const auto delivered = std::make_shared<std::atomic<bool>>(false);
        juce::MessageManager::callAsync([delivered] { *delivered = true; });
        if (!pumpUntil([&delivered] { return delivered->load(); }, timeoutMs))
            return false;
    }
    return true;
}

// Runs the message loop for `durationMs`, for a test that shows nothing
// happens meanwhile (a timer that ticks to no effect). Never a wait for
// something to happen: that is pumpUntil.
inline void watchFor(int durationMs)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(durationMs);
}

} // namespace calyra::test
