#pragma once

#include "device/DiagnosticSink.h"
#include "device/ExchangeOutcome.h"
#include "device/ExchangePlan.h"
#include "device/PedalOpening.h"
#include "device/PedalProtocol.h"
#include "device/ProgressSink.h"
#include "device/Transport.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

namespace calyra {

// The one object that talks to the pedal: it opens the device, frames every
// request into its single report buffer, checks every reply (CRC or status
// byte) and retries data errors. The command families (device information,
// preset transfer, flash programming) build on its exchange.
//
// Each whole operation holds the link's lock, so a worker job and the message
// thread never interleave on the shared buffer.
class PedalLink {
public:
    using Buffer = std::array<std::uint8_t, protocol::bufferSize>;
    using OperationLock = std::unique_lock<std::recursive_mutex>;

    PedalLink(Transport& transport, DiagnosticSink& diagnostics);
    // Closes the device if one is open and releases the USB library.
    ~PedalLink();
    PedalLink(const PedalLink&) = delete;
    PedalLink& operator=(const PedalLink&) = delete;

    // hid_init; the connection flow calls it before each openDevice. False
    // when the USB library could not be made ready.
    bool initialise();
    // Every pedal attached, as the USB stack lists them.
    std::vector<AttachedDevice> attachedPedals();
    // The pedal openDevice opens, by its path; empty for the first one listed.
    void aimAt(std::string devicePath);
    const std::string& aimedPath() const { return aimedDevicePath; }
    PedalOpening openDevice();
    bool isOpen() const;

    // A failed write or read leaves a handle that may be dead for good (a
    // cable pulled out and plugged back in gives the pedal a new device
    // node): the link closes it and says so. A short write or a read that
    // timed out came through a working handle, which stays open.
    void closeAfterTransportFailure();
    bool closedByFailure() const;
    // Opens the pedal again when a transport failure closed it; opened when
    // the link is open (or was never closed by a failure).
    PedalOpening openAgainAfterFailure();

    // One-way messages: ok when sent whole; a transport failure when the
    // link is not open or the send failed or fell short.
    Status sendMessage(std::uint8_t code);
    Status sendBootloaderMessage();

    // True (after printing "report says ERROR.") when the status byte of the
    // reply in the buffer means ERROR.
    bool statusSaysError();

    void setProgressSink(ProgressSink* sink);
    void setStatus(double value, const char* text);
    // The integer percentage of `value` followed by "%".
    void setPercentStatus(double value);

    // An operation that changes presets begins; operations may nest.
    void beginChanges();
    // The operation ends with `result`: that result, or fileWriteFailed when
    // the transport could not keep the changes (lastSaveFailure() says which
    // file and why).
    Status endChanges(Status result);
    Outcome lastSaveFailure() const;

    // Building blocks of the command families.
    OperationLock lockOperation();
    Buffer& buffer() { return reportBuffer; }
    // A write and read without judgement: the bytes moved, or `notOpen`.
    static constexpr int notOpen = -1;
    int transmit(std::size_t length);
    int receive(std::size_t length, int timeoutMs);
    void print(const char* text);
    void printFormatted(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Fetches the USB stack's error text after a failure.
    const char* transportError();
    // Prints the USB stack's error text after a failure when it names a
    // cause: hidapi answers "Success" when it has nothing to say (a read that
    // timed out), which is no cause.
    void printTransportCause();

    // Runs one command: builds the request with `buildRequest(buffer)` on a
    // zero-filled buffer, writes it, reads the reply, checks it and retries a
    // data error with the identical request, as `plan` says.
    template <typename BuildRequest> ExchangeOutcome exchange(const ExchangePlan& plan, BuildRequest&& buildRequest)
    {
        using Builder = std::remove_reference_t<BuildRequest>;
        return runExchange(
            plan, [](void* context, Buffer& request) { (*static_cast<Builder*>(context))(request); }, &buildRequest);
    }

private:
    using RequestBuilder = void (*)(void* context, Buffer& request);
    ExchangeOutcome runExchange(const ExchangePlan& plan, RequestBuilder build, void* context);
    static bool replyIsShort(const ExchangePlan& plan, int received);
    bool replyIsBad(const ExchangePlan& plan);
    Status sendOneWay(std::uint8_t reportNumber, std::uint8_t code);

    Transport& transport;
    DiagnosticSink& diagnostics;
    ProgressSink* progress = nullptr;
    mutable std::recursive_mutex operationMutex;
    Buffer reportBuffer {};
    bool droppedByFailure = false;
    Outcome saveFailure;
    std::string aimedDevicePath;
};

} // namespace calyra
