#pragma once

#include "device/Transport.h"

#include <cstdio>

namespace calyra {

// Passes every call through to another transport and writes each report
// exchanged as one line: "W <length> <hex>" for a write, "R <length> <hex>"
// for a read, lowercase hex without spaces.
class TracingTransport final : public Transport {
public:
    TracingTransport(Transport& inner, std::FILE* trace);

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
    void traceReport(char direction, const std::uint8_t* report, std::size_t length);

    Transport& inner;
    std::FILE* trace;
};

} // namespace calyra
