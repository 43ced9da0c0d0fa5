/*
 * Maps ids to callbacks through two parallel vectors: slotOf finds an id's index in `ids`, and the
 * same index picks its callback in `slots`.
 */
#include "settings/CallbackSlots.h"

#include <algorithm>

namespace calyra {

// `slots` takes its size from the member `ids`, which is declared and so filled first; acceptedIds
// has been moved from by then.
CallbackSlots::CallbackSlots(std::vector<int> acceptedIds)
    : ids(std::move(acceptedIds))
    , slots(ids.size())
{
}

bool CallbackSlots::setCallback(int id, std::function<void()> callback)
{
    const int slot = slotOf(id);
    if (slot < 0)
        return false;
    slots[static_cast<std::size_t>(slot)] = std::move(callback);
    return true;
}

void CallbackSlots::call(int id) const
{
    const int slot = slotOf(id);
    if (slot >= 0 && slots[static_cast<std::size_t>(slot)])
        slots[static_cast<std::size_t>(slot)]();
}

bool CallbackSlots::isSet(int id) const
{
    const int slot = slotOf(id);
    return slot >= 0 && static_cast<bool>(slots[static_cast<std::size_t>(slot)]);
}

int CallbackSlots::slotOf(int id) const
{
    const auto found = std::find(ids.begin(), ids.end(), id);
    return found == ids.end() ? -1 : static_cast<int>(found - ids.begin());
}

} // namespace calyra
