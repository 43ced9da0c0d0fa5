/*
 * Simulates a USB pedal behind open, write, read and close calls: write passes a report to
 * PedalFirmware and keeps the reply, which a later read collects. A mutex guards the state, and
 * the helpers that touch it expect the caller to hold it. No thread runs a restart; startRestart
 * notes when it is due, and a later call that looks for it completes it. Restarts and unplugging
 * raise the enumeration number, which invalidates a handle opened earlier. The fault plan picks
 * failures, mostly by request number.
 */
#include "sim/SimulatedPedal.h"

#include "device/PedalGeometry.h"
#include "device/PedalProtocol.h"
#include "sim/FactoryContent.h"

#include <algorithm>
#include <csignal>
#include <thread>

namespace calyra {

namespace {

// hidapi's own texts on Linux, so that the simulated pedal's failures read
// as the real pedal's do: "Success" when nothing failed (a read that timed
// out), the system's words for a write to or a read from a pedal that has
// left the bus, and hidapi's sentences around an open that found nothing or
// was refused.
constexpr const char* noError = "Success";
constexpr const char* notOpenError = "Bad file descriptor";
constexpr const char* goneOnWriteError = "No such device";
constexpr const char* goneOnReadError = "Input/output error";
constexpr const char* absentError = "Device with requested VID/PID/(SerialNumber) not found";
constexpr const char* refusedError = "Failed to open a device with path '/dev/hidraw0': Permission denied";
constexpr const char* emptyReportError = "Invalid argument";

// A damaged CRC: the low byte inverted, so the check can never come out zero.
void corruptCrc(std::array<std::uint8_t, PedalResponse::reportSize>& report, std::size_t crcOffset)
{
    report.at(crcOffset + 1) ^= 0xFF;
}

} // namespace

SimulatedPedal::SimulatedPedal()
    : SimulatedPedal(Options {})
{
}

// The start mode is read from the member because pedalOptions has been moved from, so options must
// be declared ahead of firmware in the class.
SimulatedPedal::SimulatedPedal(Options pedalOptions)
    : options(std::move(pedalOptions))
    , firmware(memory, this->options.startMode)
{
    FactoryContent::install(memory);
    // Applied after the factory content, so the chosen serial number stands whatever the
    // installation writes.
    if (this->options.serialNumber)
        memory.serialNumber = *this->options.serialNumber;
}

int SimulatedPedal::initialise()
{
    return 0;
}

void SimulatedPedal::release()
{
    close();
}

std::vector<AttachedDevice> SimulatedPedal::attachedDevices(std::uint16_t vendorId, std::uint16_t productId)
{
    Lock lock(mutex);
    // Without this, a pedal whose restart time has passed would still be missing from the list.
    finishRestartIfDue();
    if (!attached || vendorId != PedalGeometry::vendorId || productId != PedalGeometry::productId)
        return {};
    // The bootloader's USB descriptor carries no serial number.
    const bool inApplication = firmware.mode() == PedalFirmware::Mode::application;
    return { { options.devicePath,
        inApplication ? std::string(memory.serialNumber.begin(), memory.serialNumber.end()) : std::string() } };
}

bool SimulatedPedal::openPath(const std::string& path)
{
    Lock lock(mutex);
    finishRestartIfDue();
    // An attempt to open gives up the earlier handle, even when the attempt then fails.
    handleOpen = false;
    if (!attached || path != options.devicePath) {
        errorText = absentError;
        return false;
    }
    if (options.faults.refusesOpen()) {
        errorText = refusedError;
        return false;
    }
    handleOpen = true;
    // Ties the handle to the pedal's present stay on the bus; handleIsUsable compares the two
    // numbers later.
    handleEnumeration = enumeration;
    errorText = noError;
    return true;
}

void SimulatedPedal::close()
{
    Lock lock(mutex);
    handleOpen = false;
}

bool SimulatedPedal::isOpen() const
{
    Lock lock(mutex);
    return handleOpen;
}

int SimulatedPedal::write(const std::uint8_t* report, std::size_t length)
{
    // Waits before taking the lock, so other threads are not held up for the length of a frame.
    waitForFrame();
    Lock lock(mutex);
    finishRestartIfDue();
    if (!handleIsUsable(goneOnWriteError))
        return -1;
    if (length == 0) {
        errorText = emptyReportError;
        return -1;
    }
    const std::size_t received = std::min(length, protocol::bufferSize);
    // Only writes on a usable handle with at least one byte are counted, and the fault plan's
    // request numbers refer to this count.
    const long requestNumber = ++requestsReceived;
    errorText = noError;
    // A new request discards a reply nobody has read, so a read cannot return the answer to an
    // older request.
    replyPending = false;
    // Here the request is counted but neither recorded nor handled. With isUnpluggedAfter, below,
    // the firmware has already acted on it and its changes to memory stay; only the reply is lost.
    if (options.faults.isUnpluggedAt(requestNumber)) {
        pullCable();
        errorText = goneOnWriteError;
        return -1;
    }
    // Reported as a count and not as -1, so the caller has to compare it with the length it sent:
    // of 9 bytes, 4 are recorded and returned.
    if (options.faults.isShortWriteAt(requestNumber)) {
        // Half a report reaches the pedal, which drops it.
        record(Report::Direction::received, report, received / 2);
        return static_cast<int>(received / 2);
    }
    record(Report::Direction::received, report, received);
    acceptRequest(report, received, requestNumber);
    if (options.faults.isUnpluggedAfter(requestNumber))
        pullCable();
    // The program's handler only notes the request, so it may run under the lock.
    if (const int signal = options.faults.signalAt(requestNumber); signal != 0)
        std::raise(signal);
    return static_cast<int>(received);
}

int SimulatedPedal::read(std::uint8_t* report, std::size_t capacity, int timeoutMs)
{
    waitForFrame();
    Lock lock(mutex);
    finishRestartIfDue();
    if (!handleIsUsable(goneOnReadError))
        return -1;
    // As with hidapi, a read that times out is no failure.
    errorText = noError;
    if (!replyPending || capacity == 0) {
        // Unlocks before sleeping so that another thread can unplug the pedal or query it
        // meanwhile. The reply is not looked for again after the wait, and a capacity of 0 leaves
        // a pending one in place.
        lock.unlock();
        if (options.timing == Timing::frameClock && timeoutMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
        return 0;
    }
    std::size_t length = std::min(capacity, pendingReply.size());
    // Drops one byte, 64 becoming 63, but keeps at least one, since a length of 0 would look like
    // a timeout.
    if (replyShort)
        length = std::max<std::size_t>(length - 1, 1);
    std::copy_n(pendingReply.begin(), length, report);
    // A reply is handed over once; bytes beyond the caller's capacity are lost.
    replyPending = false;
    record(Report::Direction::sent, report, length);
    return static_cast<int>(length);
}

const char* SimulatedPedal::lastError()
{
    Lock lock(mutex);
    // The texts are string constants, so the pointer stays valid after the lock is released.
    return errorText;
}

void SimulatedPedal::unplug()
{
    Lock lock(mutex);
    pullCable();
}

void SimulatedPedal::plugIn()
{
    Lock lock(mutex);
    // During a restart this does nothing, as finishRestartIfDue brings the pedal back itself when
    // the time comes.
    if (!attached && !restartDueAt)
        attached = true;
}

PedalFirmware::Mode SimulatedPedal::mode() const
{
    Lock lock(mutex);
    // While a restart is pending this names the mode being entered, although the firmware has not
    // booted into it yet.
    return restartDueAt ? restartMode : firmware.mode();
}

long SimulatedPedal::requestCount() const
{
    Lock lock(mutex);
    return requestsReceived;
}

void SimulatedPedal::setRecordTraffic(bool recordTraffic)
{
    Lock lock(mutex);
    options.recordTraffic = recordTraffic;
}

std::vector<SimulatedPedal::Report> SimulatedPedal::traffic() const
{
    Lock lock(mutex);
    return reports;
}

// Built from the recorded traffic, so it lacks whatever passed while recording was off.
std::vector<std::vector<std::uint8_t>> SimulatedPedal::receivedRequests() const
{
    Lock lock(mutex);
    std::vector<std::vector<std::uint8_t>> requests;
    for (const Report& report : reports)
        if (report.direction == Report::Direction::received)
            requests.push_back(report.bytes);
    return requests;
}

std::vector<SimulatedPedal::Message> SimulatedPedal::messages() const
{
    Lock lock(mutex);
    return oneWayMessages;
}

// The request count keeps running, so fault numbers are not shifted by clearing.
void SimulatedPedal::clearTraffic()
{
    Lock lock(mutex);
    reports.clear();
    oneWayMessages.clear();
}

void SimulatedPedal::setFaults(FaultPlan faults)
{
    Lock lock(mutex);
    options.faults = std::move(faults);
}

PedalMemory SimulatedPedal::memorySnapshot() const
{
    Lock lock(mutex);
    return memory;
}

void SimulatedPedal::finishRestartIfDue()
{
    if (!restartDueAt || Clock::now() < *restartDueAt)
        return;
    restartDueAt.reset();
    firmware.boot(restartMode);
    attached = true;
}

// The pedal leaves the bus at once, taking any unread reply with it. Even with a delay of 0, which
// negative delays are raised to, the old handle is dead and the pedal must be opened again.
void SimulatedPedal::startRestart(PedalFirmware::Mode mode, int delayMs)
{
    attached = false;
    ++enumeration;
    replyPending = false;
    restartMode = mode;
    restartDueAt = Clock::now() + std::chrono::milliseconds(std::max(delayMs, 0));
}

void SimulatedPedal::pullCable()
{
    finishRestartIfDue();
    // A restart cut short by the cable counts as completed: the firmware boots into the new mode,
    // but the pedal stays off the bus until plugIn. A due time left in place would attach it again
    // by itself.
    if (restartDueAt) {
        restartDueAt.reset();
        firmware.boot(restartMode);
    }
    attached = false;
    ++enumeration;
    replyPending = false;
}

bool SimulatedPedal::handleIsUsable(const char* goneError)
{
    if (!handleOpen) {
        errorText = notOpenError;
        return false;
    }
    // The second test catches a pedal that has come back: a handle opened at enumeration 4 fails
    // once a restart has made it 5.
    if (!attached || handleEnumeration != enumeration) {
        errorText = goneError;
        return false;
    }
    return true;
}

void SimulatedPedal::acceptRequest(const std::uint8_t* report, std::size_t length, long requestNumber)
{
    // From the silent request on, the pedal has hung: it takes nothing in.
    if (options.faults.isSilentAt(requestNumber))
        return;
    PedalResponse response = firmware.handle(report, length);
    if (response.kind == PedalResponse::Kind::oneWayMessage)
        oneWayMessages.push_back({ report[0], report[1] });
    // A response that asks for a restart queues no reply, since the pedal is off the bus before
    // one could be read.
    if (response.restart == PedalResponse::Restart::intoBootloader)
        startRestart(PedalFirmware::Mode::bootloader, options.bootloaderRestartDelayMs);
    else if (response.restart == PedalResponse::Restart::intoApplication)
        startRestart(PedalFirmware::Mode::application, options.applicationRestartDelayMs);
    else if (response.hasReply())
        queueReply(response, requestNumber);
}

void SimulatedPedal::queueReply(PedalResponse response, long requestNumber)
{
    // The kind is tested first in each of these conditions, so the fault plan is asked only about
    // a reply that can show the damage. At most one of the three corruption cases fits a given
    // reply, but a flash packet's reply can get both a changed echo and an error status.
    if (response.kind == PedalResponse::Kind::dataReply && options.faults.takeCrcCorruption(requestNumber))
        corruptCrc(response.report, response.crcOffset);
    // Raw flash reads carry no CRC: their corruption shows as a changed byte.
    if (response.kind == PedalResponse::Kind::rawReply && options.faults.takeCrcCorruption(requestNumber))
        response.report[0] ^= 0xFF;
    // A flash packet's echo is what the program checks its reply by: its
    // corruption shows as a changed echoed byte.
    if (response.echoOffset != 0 && options.faults.takeCrcCorruption(requestNumber))
        response.report[response.echoOffset] ^= 0xFF;
    if (response.kind == PedalResponse::Kind::statusReply && options.faults.takeErrorStatus(requestNumber))
        response.report[PedalResponse::statusOffset] = 0xFF;
    pendingReply = response.report;
    replyPending = true;
    replyShort = options.faults.isShortReplyAt(requestNumber);
}

void SimulatedPedal::record(Report::Direction direction, const std::uint8_t* bytes, std::size_t length)
{
    if (options.recordTraffic)
        reports.push_back({ direction, std::vector<std::uint8_t>(bytes, bytes + length) });
}

void SimulatedPedal::waitForFrame()
{
    if (options.timing == Timing::frameClock)
        frameClock.waitForNextFrame();
}

} // namespace calyra
