#pragma once

#include <memory>
#include <vector>

namespace calyra::platform {

// Tells when a HID device is plugged in or pulled out, so that the window
// follows the pedal without a click. Linux: a libudev monitor on the
// "hidraw" subsystem. Windows: a message-only window registered for the
// arrival and removal of HID interfaces. It has no thread of its own: the
// message thread asks for what changed, and asking never waits.
class PedalPlugWatch {
public:
    enum class Change { arrived, left };

    PedalPlugWatch();
    ~PedalPlugWatch();
    PedalPlugWatch(const PedalPlugWatch&) = delete;
    PedalPlugWatch& operator=(const PedalPlugWatch&) = delete;

    // False where the system would not let the program watch.
    bool watching() const;
    // What changed since the last call, oldest first.
    std::vector<Change> takeChanges();

private:
    struct SystemWatch;
    std::unique_ptr<SystemWatch> system;
};

} // namespace calyra::platform
