/*
 * Carries requests to the pedal and replies back over a Transport. A request is laid out in
 * reportBuffer and written, its reply is read into the same buffer and judged by status byte or
 * CRC; runExchange repeats this for a bad reply, while a transport failure ends it at once.
 * Without an open handle, sends answer a transport failure. Methods call each other while holding
 * operationMutex, so it has to be re-entrant. A failure that may have ended the handle closes it
 * and sets droppedByFailure, which makes openAgainAfterFailure() open the pedal anew.
 */
#include "device/PedalLink.h"

#include "device/Crc16.h"
#include "device/HidReportLayout.h"
#include "device/PedalGeometry.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace calyra {

PedalLink::PedalLink(Transport& pedalTransport, DiagnosticSink& diagnosticSink)
    : transport(pedalTransport)
    , diagnostics(diagnosticSink)
{
}

// Uses the transport one last time, so the transport has to outlive the link.
PedalLink::~PedalLink()
{
    if (transport.isOpen())
        transport.close();
    transport.release();
}

bool PedalLink::initialise()
{
    OperationLock lock(operationMutex);
    return transport.initialise() >= 0;
}

std::vector<AttachedDevice> PedalLink::attachedPedals()
{
    OperationLock lock(operationMutex);
    return transport.attachedDevices(PedalGeometry::vendorId, PedalGeometry::productId);
}

// Takes effect at the next openDevice(); a handle already open stays open. An empty path accepts
// the first pedal listed.
void PedalLink::aimAt(std::string devicePath)
{
    OperationLock lock(operationMutex);
    aimedDevicePath = std::move(devicePath);
}

PedalOpening PedalLink::openDevice()
{
    OperationLock lock(operationMutex);
    const std::vector<AttachedDevice> attached = attachedPedals();
    const auto aimed = std::find_if(attached.begin(), attached.end(),
        [this](const AttachedDevice& device) { return aimedDevicePath.empty() || device.path == aimedDevicePath; });
    // Decided before the old handle is closed, so a pedal that is not found leaves an open handle
    // and droppedByFailure as they were.
    if (aimed == attached.end())
        return PedalOpening::notFound;
    if (transport.isOpen())
        transport.close();
    if (!transport.openPath(aimed->path)) {
        print("error: failed to open device of interest.\n");
        // Why, in the USB stack's words ("Permission denied" without the udev rule).
        printTransportCause();
        return PedalOpening::notOpened;
    }
    printFormatted("VID %X / PID %X is opened.\n", PedalGeometry::vendorId, PedalGeometry::productId);
    // Cleared only once the open succeeds, so after a failed try openAgainAfterFailure() tries
    // again.
    droppedByFailure = false;
    return PedalOpening::opened;
}

void PedalLink::closeAfterTransportFailure()
{
    OperationLock lock(operationMutex);
    if (!transport.isOpen() || !transport.lastFailureMayEndHandle())
        return;
    transport.close();
    droppedByFailure = true;
    print("The pedal's handle is closed after a transport failure; the next operation opens the pedal again.\n");
}

bool PedalLink::closedByFailure() const
{
    OperationLock lock(operationMutex);
    return droppedByFailure;
}

// Answers opened without touching the transport when no failure dropped the handle, even if none
// was opened before.
PedalOpening PedalLink::openAgainAfterFailure()
{
    if (!closedByFailure())
        return PedalOpening::opened;
    return openDevice();
}

void PedalLink::beginChanges()
{
    OperationLock lock(operationMutex);
    transport.beginChanges();
}

// A failed save replaces the operation's own result, whether that was ok or not. saveFailure keeps
// the reason until another save fails; a later success does not clear it.
Status PedalLink::endChanges(Status result)
{
    OperationLock lock(operationMutex);
    const Outcome kept = transport.endChanges();
    if (kept.succeeded())
        return result;
    saveFailure = kept;
    printFormatted("Saving FAILED: %s\n", kept.context().c_str());
    return Status::fileWriteFailed;
}

Outcome PedalLink::lastSaveFailure() const
{
    OperationLock lock(operationMutex);
    return saveFailure;
}

bool PedalLink::isOpen() const
{
    return transport.isOpen();
}

Status PedalLink::sendMessage(std::uint8_t code)
{
    return sendOneWay(protocol::numbered12, code);
}

Status PedalLink::sendBootloaderMessage()
{
    return sendOneWay(protocol::unnumbered, protocol::CMD_BOOTLOADER_MESSAGE);
}

Status PedalLink::sendOneWay(std::uint8_t reportNumber, std::uint8_t code)
{
    OperationLock lock(operationMutex);
    if (!transport.isOpen())
        return Status::transportFailure;
    // The buffer still holds the last request or reply; clearing it keeps those bytes out of this
    // message.
    reportBuffer.fill(0);
    reportBuffer[hidReport::number] = reportNumber;
    reportBuffer[hidReport::command] = code;
    const int written = transport.write(reportBuffer.data(), protocol::messageLength);
    if (written <= 0) {
        print("Sending message FAILED or timeout.\n");
        transportError();
        if (written < 0)
            closeAfterTransportFailure();
        return Status::transportFailure;
    }
    if (written < static_cast<int>(protocol::messageLength)) {
        print("Sending message - transmission incomplete.\n");
        return Status::transportFailure;
    }
    return Status::ok;
}

bool PedalLink::statusSaysError()
{
    if (!protocol::statusMeansError(reportBuffer[hidReport::status]))
        return false;
    print("report says ERROR.\n");
    return true;
}

void PedalLink::setProgressSink(ProgressSink* sink)
{
    progress = sink;
}

void PedalLink::setStatus(double value, const char* text)
{
    if (progress != nullptr)
        progress->setStatus(value, text);
}

// Takes a fraction of 1 and cuts off the decimals: 0.999 shows as 99%, and 100% appears only from
// 1.0.
void PedalLink::setPercentStatus(double value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", static_cast<int>(value * 100.0));
    setStatus(value, text);
}

// An exchange leaves its reply in reportBuffer after its own lock is gone. A caller that reads the
// reply, or uses transmit() and receive(), which take no lock, holds this one throughout so that
// another thread's operation cannot overwrite the buffer.
PedalLink::OperationLock PedalLink::lockOperation()
{
    return OperationLock(operationMutex);
}

int PedalLink::transmit(std::size_t length)
{
    if (!transport.isOpen())
        return notOpen;
    return transport.write(reportBuffer.data(), length);
}

int PedalLink::receive(std::size_t length, int timeoutMs)
{
    if (!transport.isOpen())
        return notOpen;
    return transport.read(reportBuffer.data(), length, timeoutMs);
}

void PedalLink::print(const char* text)
{
    if (text != nullptr)
        diagnostics.write(text);
}

void PedalLink::printFormatted(const char* format, ...)
{
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    diagnostics.write(text);
}

const char* PedalLink::transportError()
{
    return transport.lastError();
}

void PedalLink::printTransportCause()
{
    const char* cause = transportError();
    if (*cause != '\0' && std::strcmp(cause, "Success") != 0)
        printFormatted("%s\n", cause);
}

// The status sits at byte 1, so a status reply of 1 byte is short and one of 2 is enough, unless
// replyMustBeComplete asks for all of replyLength.
bool PedalLink::replyIsShort(const ExchangePlan& plan, int received)
{
    if (plan.replyMustBeComplete && received < static_cast<int>(plan.replyLength))
        return true;
    // A status reply that stops before its status byte leaves the request's
    // own bytes there: judging them would report an ERROR as success.
    return plan.check == ExchangePlan::Check::status && received <= static_cast<int>(hidReport::status);
}

// A CRC run over data and the CRC that ends it gives 0 when both are intact, so crcCheckedLength
// has to take in the CRC bytes.
bool PedalLink::replyIsBad(const ExchangePlan& plan)
{
    if (plan.check == ExchangePlan::Check::status)
        return statusSaysError();
    return crc16(reportBuffer.data() + hidReport::payload, plan.crcCheckedLength) != 0;
}

ExchangeOutcome PedalLink::runExchange(const ExchangePlan& plan, RequestBuilder build, void* context)
{
    OperationLock lock(operationMutex);
    if (!transport.isOpen())
        return { Status::transportFailure, 0 };

    // With attempts at 3, bad replies print the retry line twice and then the failed line; a value
    // of 1 or less still sends once.
    for (int attempt = 1;; ++attempt) {
        reportBuffer.fill(0);
        // Built anew for each attempt, since the last reply was read over the request.
        build(context, reportBuffer);

        const int written = transport.write(reportBuffer.data(), plan.requestLength);
        if (written < 0) {
            print(plan.lines.writeFailed);
            if (plan.printTransportError)
                printTransportCause();
            // Comes after the cause is printed, because the transport may take that text from the
            // handle closed here.
            closeAfterTransportFailure();
            return { Status::transportFailure, 0 };
        }
        if (written < static_cast<int>(plan.minimumWritten)) {
            print(plan.lines.shortWrite);
            return { Status::transportFailure, 0 };
        }

        const int received = transport.read(reportBuffer.data(), plan.replyLength, plan.timeoutMs);
        if (received <= 0) {
            print(plan.lines.noReply);
            if (plan.printTransportError)
                printTransportCause();
            // A read that timed out leaves a working handle; one that failed does not.
            if (received < 0)
                closeAfterTransportFailure();
            return { Status::transportFailure, 0 };
        }
        if (replyIsShort(plan, received)) {
            print(plan.lines.shortReply);
            return { Status::transportFailure, received };
        }

        if (!replyIsBad(plan))
            return { Status::ok, received };
        if (attempt >= plan.attempts) {
            print(plan.lines.failed);
            return { Status::dataError, received };
        }
        print(plan.lines.retry);
    }
}

} // namespace calyra
