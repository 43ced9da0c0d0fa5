#pragma once

#include "device/AttachedDevice.h"
#include "result/Outcome.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace calyra {

// What the device link needs from a USB HID stack: the real hidapi, or the
// simulated pedal. Results follow hidapi's conventions (byte counts, 0 for a
// read timeout, -1 for a failure).
class Transport {
public:
    virtual ~Transport() = default;

    // hid_init: 0 on success, negative on failure.
    virtual int initialise() = 0;
    // hid_exit: releases the library; the transport may be initialised again.
    virtual void release() = 0;

    // Every device with this vendor and product, in the order the stack
    // lists them; empty when none is attached.
    virtual std::vector<AttachedDevice> attachedDevices(std::uint16_t vendorId, std::uint16_t productId) = 0;
    // Opens the device at `path`, as attachedDevices named it.
    virtual bool openPath(const std::string& path) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    virtual int write(const std::uint8_t* report, std::size_t length) = 0;
    virtual int read(std::uint8_t* report, std::size_t capacity, int timeoutMs) = 0;

    // The stack's text for the last failure; never null.
    virtual const char* lastError() = 0;
    // True when the last failed write or read may have left the handle dead
    // (the pedal gone from the bus, perhaps back at a new node); false when
    // it was a refusal that leaves the handle as good as it was.
    virtual bool lastFailureMayEndHandle() const { return true; }

    // One operation's changes (a preset written, a swap, a restore) begin and
    // end. A pedal keeps each change as it comes and needs neither; a backup
    // file in its place keeps them in memory and saves the file once, when
    // the outermost operation ends, so the file holds all of an operation or
    // none of it. endChanges says which file could not be saved and why; the
    // operation's changes are then forgotten.
    virtual void beginChanges() { }
    virtual Outcome endChanges() { return Outcome::success(); }
};

} // namespace calyra
