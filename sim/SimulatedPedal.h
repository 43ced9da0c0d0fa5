#pragma once

#include "device/Transport.h"
#include "sim/FactoryContent.h"
#include "sim/FaultPlan.h"
#include "sim/FrameClock.h"
#include "sim/PedalFirmware.h"
#include "sim/PedalMemory.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace calyra {

// A Velmora pedal in software, behind the same transport as the real one: the
// program runs against it for demonstrations, and every test uses it in place
// of hardware. It enumerates as vendor 04d8, product e6ad, answers in its
// application or its bootloader, restarts on the one-way messages that ask it
// to, and can be told to misbehave in repeatable ways.
class SimulatedPedal final : public Transport {
public:
    enum class Timing {
        immediate,  // replies are ready at once; a missing reply times out at once
        frameClock, // each report waits for the next 1 ms frame of a full-speed bus
    };

    struct Options {
        Timing timing = Timing::immediate;
        PedalFirmware::Mode startMode = PedalFirmware::Mode::application;
        // After 0x23 in the application; the program waits 3000 ms.
        int bootloaderRestartDelayMs = 1500;
        // After 0x09 in the bootloader; the program waits 2500 ms.
        int applicationRestartDelayMs = 1500;
        FaultPlan faults;
        bool recordTraffic = true;
        // The serial number it leaves the factory with; the factory's own
        // when unset. Its USB descriptor carries it in the application only.
        std::optional<PedalMemory::SerialNumber> serialNumber;
        // Where the pedal is listed.
        std::string devicePath = "sim:velmora-1";
    };

    // One report as the pedal saw it.
    struct Report {
        enum class Direction { received, sent };
        Direction direction;
        std::vector<std::uint8_t> bytes;
    };

    // A one-way message: byte 0 (report number) and the code.
    struct Message {
        std::uint8_t reportNumber;
        std::uint8_t code;
    };

    SimulatedPedal();
    explicit SimulatedPedal(Options options);

    int initialise() override;
    void release() override;
    // The pedal, while it is attached and not restarting.
    std::vector<AttachedDevice> attachedDevices(std::uint16_t vendorId, std::uint16_t productId) override;
    bool openPath(const std::string& path) override;
    void close() override;
    bool isOpen() const override;
    int write(const std::uint8_t* report, std::size_t length) override;
    int read(std::uint8_t* report, std::size_t capacity, int timeoutMs) override;
    const char* lastError() override;

    const std::string& devicePath() const { return options.devicePath; }
    // The cable pulled out: the pedal leaves the bus, a handle open on it goes
    // stale and a restart under way is over. Plugged back in, it enumerates
    // again in the mode it ran, with what it stored.
    void unplug();
    void plugIn();

    // The mode the pedal runs, or will run once a restart under way is over.
    PedalFirmware::Mode mode() const;
    // Requests received since the pedal was created, across restarts.
    long requestCount() const;

    void setRecordTraffic(bool record);
    std::vector<Report> traffic() const;
    // The bytes of every request received, in order.
    std::vector<std::vector<std::uint8_t>> receivedRequests() const;
    std::vector<Message> messages() const;
    void clearTraffic();

    // Replaces the faults still to come, as when a cable is plugged back in
    // or starts to fail; request numbers keep counting from the pedal's creation.
    void setFaults(FaultPlan faults);

    // A copy of everything the pedal stores, for inspection.
    PedalMemory memorySnapshot() const;

private:
    using Clock = std::chrono::steady_clock;
    using Lock = std::unique_lock<std::mutex>;

    void finishRestartIfDue();
    void startRestart(PedalFirmware::Mode mode, int delayMs);
    void pullCable();
    // False, with `goneError` as the error text, when the handle is of an
    // earlier enumeration or the pedal has left.
    bool handleIsUsable(const char* goneError);
    void acceptRequest(const std::uint8_t* report, std::size_t length, long requestNumber);
    void queueReply(PedalResponse response, long requestNumber);
    void record(Report::Direction direction, const std::uint8_t* bytes, std::size_t length);
    void waitForFrame();

    mutable std::mutex mutex;
    Options options;
    PedalMemory memory;
    PedalFirmware firmware;
    FrameClock frameClock;

    bool attached = true;
    // Counts the pedal's enumerations: a handle from an earlier one is stale.
    long enumeration = 0;
    std::optional<Clock::time_point> restartDueAt;
    PedalFirmware::Mode restartMode = PedalFirmware::Mode::application;

    bool handleOpen = false;
    long handleEnumeration = 0;

    long requestsReceived = 0;
    bool replyPending = false;
    bool replyShort = false;
    std::array<std::uint8_t, PedalResponse::reportSize> pendingReply {};

    std::vector<Report> reports;
    std::vector<Message> oneWayMessages;
    const char* errorText = "";
};

} // namespace calyra
