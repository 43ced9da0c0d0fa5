#pragma once

#include "device/DiagnosticSink.h"

#include <cstdio>

namespace calyra {

// Diagnostic lines written to a C stream as they come.
class StreamDiagnostics final : public DiagnosticSink {
public:
    explicit StreamDiagnostics(std::FILE* stream);
    void write(const char* text) override;

private:
    std::FILE* stream;
};

} // namespace calyra
