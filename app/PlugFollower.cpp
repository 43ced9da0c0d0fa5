/*
 * Polls the plug watch from a timer and hands each change it takes to the callback, translated
 * into the hot-plug rule's own type.
 */
#include "app/PlugFollower.h"

namespace calyra {

PlugFollower::PlugFollower(std::function<void(HotPlugRule::Change)> plugged)
    : onPlugged(std::move(plugged))
{
    // Without a working watch the timer never starts, so the callback is never called.
    if (watch.watching())
        startTimer(pollMs);
}

PlugFollower::~PlugFollower()
{
    stopTimer();
}

void PlugFollower::timerCallback()
{
    for (const platform::PedalPlugWatch::Change change : watch.takeChanges())
        onPlugged(change == platform::PedalPlugWatch::Change::arrived ? HotPlugRule::Change::arrived
                                                                      : HotPlugRule::Change::left);
}

} // namespace calyra
