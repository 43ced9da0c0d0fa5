#pragma once

#include "device/Transport.h"

namespace calyra {

// Passes every call through to another transport until the user asks to
// stop; from then on no new exchange begins: a request is refused as a
// failed write (and an open as a failed open) before any byte is sent, so
// the pedal is never left inside an exchange. A reply already asked for is
// still read.
class StoppingTransport final : public Transport {
public:
    StoppingTransport(Transport& stopped, bool (*askedToStop)());

    int initialise() override;
    void release() override;
    bool isAttached(std::uint16_t vendorId, std::uint16_t productId) override;
    bool open(std::uint16_t vendorId, std::uint16_t productId) override;
    void close() override;
    bool isOpen() const override;
    int write(const std::uint8_t* report, std::size_t length) override;
    int read(std::uint8_t* report, std::size_t capacity, int timeoutMs) override;
    const char* lastError() override;
    void beginChanges() override { inner.beginChanges(); }
    Outcome endChanges() override { return inner.endChanges(); }

private:
    Transport& inner;
    bool (*stopRequested)();
    bool refused = false;
};

} // namespace calyra
