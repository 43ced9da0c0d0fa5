#pragma once

#include "device/DiagnosticSink.h"

namespace calyra {

// Where the diagnostic lines go when nobody asked for them (no --verbose).
class SilentDiagnostics final : public DiagnosticSink {
public:
    void write(const char*) override { }
};

} // namespace calyra
