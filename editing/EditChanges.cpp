/*
 * Keeps a list of callbacks and hands each of them the same set of change bits, in the order they
 * were added.
 */
#include "editing/EditChanges.h"

#include <algorithm>

namespace calyra {

EditChanges::ListenerId EditChanges::addListener(Listener listener)
{
    // Ids count up and are not reused, so an old id cannot remove a newer listener.
    const ListenerId id = nextListenerId++;
    listeners.emplace_back(id, std::move(listener));
    return id;
}

void EditChanges::removeListener(ListenerId id)
{
    listeners.erase(
        std::remove_if(listeners.begin(), listeners.end(), [id](const auto& entry) { return entry.first == id; }),
        listeners.end());
}

void EditChanges::notify(Changes changes)
{
    if (changes == 0)
        return;
    // A listener removed during the round is still called in it, and one added during it waits for
    // the next.
    const auto current = listeners; // a listener may add or remove listeners
    for (const auto& entry : current)
        if (entry.second)
            entry.second(changes);
}

} // namespace calyra
