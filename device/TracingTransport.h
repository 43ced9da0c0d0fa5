#pragma once

#include "device/PassThroughTransport.h"

#include <cstdio>

namespace calyra {

// Passes every call through to another transport and writes each report
// exchanged as one line: "W <length> <hex>" for a write, "R <length> <hex>"
// for a read, lowercase hex without spaces.
class TracingTransport final : public PassThroughTransport {
public:
    TracingTransport(Transport& traced, std::FILE* traceFile);

    int write(const std::uint8_t* report, std::size_t length) override;
    int read(std::uint8_t* report, std::size_t capacity, int timeoutMs) override;

private:
    void traceReport(char direction, const std::uint8_t* report, std::size_t length);

    std::FILE* trace;
};

} // namespace calyra
