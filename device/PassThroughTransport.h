#pragma once

#include "device/Transport.h"

namespace calyra {

// A transport in front of another that hands every call on unchanged; the
// transports that watch or limit the link (tracing, stopping at the user's
// word) derive from it and take over only the calls they change.
class PassThroughTransport : public Transport {
public:
    explicit PassThroughTransport(Transport& behind)
        : inner(behind)
    {
    }

    int initialise() override { return inner.initialise(); }
    void release() override { inner.release(); }
    std::vector<AttachedDevice> attachedDevices(std::uint16_t vendorId, std::uint16_t productId) override
    {
        return inner.attachedDevices(vendorId, productId);
    }
    bool openPath(const std::string& path) override { return inner.openPath(path); }
    void close() override { inner.close(); }
    bool isOpen() const override { return inner.isOpen(); }
    int write(const std::uint8_t* report, std::size_t length) override { return inner.write(report, length); }
    int read(std::uint8_t* report, std::size_t capacity, int timeoutMs) override
    {
        return inner.read(report, capacity, timeoutMs);
    }
    const char* lastError() override { return inner.lastError(); }
    bool lastFailureMayEndHandle() const override { return inner.lastFailureMayEndHandle(); }
    void beginChanges() override { inner.beginChanges(); }
    Outcome endChanges() override { return inner.endChanges(); }

protected:
    Transport& inner;
};

} // namespace calyra
