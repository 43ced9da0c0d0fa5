#pragma once

#include "sim/SimulatedPedal.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

typedef struct _UMockdevTestbed UMockdevTestbed;
typedef struct _UMockdevIoctlBase UMockdevIoctlBase;
typedef struct _UMockdevIoctlClient UMockdevIoctlClient;

namespace calyra::test {

// One Velmora as the kernel shows it to a program under umockdev: a USB
// device with its HID interface, a hid device with its report descriptor and
// a hidraw node, /dev/hidrawN. What the program writes to the node reaches a
// simulated pedal and its replies are read back from the node, so the real
// path (hidapi's hidraw backend, libudev's enumeration, the node itself)
// meets the same pedal the other tests use. Each report that crosses the
// node is logged. The pedal's restarts (application and bootloader) take it
// off the bus and bring it back, as a real pedal's do.
class EmulatedPedal {
public:
    struct Setup {
        // N of /dev/hidrawN and of the USB port 1-(N+1); one per pedal of a rig.
        int slot = 0;
        // Its serial number (pedal.serialNumber) is also its USB serial
        // number string, which a pedal in its bootloader does not give.
        SimulatedPedal::Options pedal;
    };

    // One report as it crossed the node: 'W' written by the program, 'R' read by it.
    struct NodeReport {
        char direction;
        std::vector<std::uint8_t> bytes;
    };

    EmulatedPedal(UMockdevTestbed* testbed, std::mutex& testbedLock, Setup setup);
    ~EmulatedPedal();
    EmulatedPedal(const EmulatedPedal&) = delete;
    EmulatedPedal& operator=(const EmulatedPedal&) = delete;

    // The cable pulled out and plugged back in. The pedal's fault words
    // unplug@K and unplug-after@K pull it out in the middle of an exchange.
    void unplug();
    void plugIn();
    bool isOnBus() const;
    // How often the pedal has arrived on the bus: 1 for a pedal plugged in
    // once, one more for each restart it came back from.
    long arrivalCount() const;

    // "/dev/hidraw0" for slot 0.
    std::string nodePath() const;
    // The node's permissions, as a udev rule (or its absence) leaves them.
    void setNodeMode(mode_t mode);

    std::vector<NodeReport> nodeLog() const;
    void clearNodeLog();
    SimulatedPedal& pedal() { return simulated; }

private:
    static int onIoctl(UMockdevIoctlBase* handler, UMockdevIoctlClient* client, void* self);
    static int onWrite(UMockdevIoctlBase* handler, UMockdevIoctlClient* client, void* self);
    static int onRead(UMockdevIoctlBase* handler, UMockdevIoctlClient* client, void* self);
    static void onConnected(UMockdevIoctlBase* handler, UMockdevIoctlClient* client, void* self);
    static void onVanished(UMockdevIoctlBase* handler, UMockdevIoctlClient* client, void* self);

    // True while the client's open file is of the pedal's present arrival
    // on the bus: a file opened before an unplug or a restart stays dead.
    bool clientIsCurrent(UMockdevIoctlClient* client) const;
    void write(UMockdevIoctlClient* client);
    void read(UMockdevIoctlClient* client);
    void log(char direction, const std::uint8_t* bytes, std::size_t length);

    // The node in the testbed's folder.
    std::filesystem::path nodeFile() const;
    std::string usbPath() const;
    // /sys/devices/.../hidraw/hidrawN, whose removal udev's listeners hear.
    std::string hidrawSysfsPath() const;
    static bool runsUnderPreload();
    std::string record() const;
    void addToBus();
    void removeFromBus();
    void attachHandler();
    void followRestarts();

    UMockdevTestbed* testbed;
    std::mutex& testbedLock;
    Setup setup;
    SimulatedPedal simulated;

    mutable std::mutex stateLock;
    bool onBus = false;
    std::optional<mode_t> nodeMode;
    // Counts the pedal's arrivals on the bus; each open file keeps the one it was opened in.
    long arrivals = 0;
    std::map<UMockdevIoctlClient*, long> clientArrivals;
    std::vector<NodeReport> reports;

    std::vector<UMockdevIoctlBase*> handlers;
    std::atomic<bool> stopping { false };
    std::thread restartFollower;
};

} // namespace calyra::test
