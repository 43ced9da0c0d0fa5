#pragma once

#include <functional>
#include <vector>

namespace calyra {

// A panel's callback slots, installed by id. An id the panel does not accept
// installs nothing.
class CallbackSlots {
public:
    explicit CallbackSlots(std::vector<int> acceptedIds);

    // False, and nothing is installed, for an id that is not accepted.
    bool setCallback(int id, std::function<void()> callback);
    // Calls the slot of `id` when one is installed.
    void call(int id) const;
    bool isSet(int id) const;

private:
    int slotOf(int id) const;

    std::vector<int> ids;
    std::vector<std::function<void()>> slots;
};

} // namespace calyra
