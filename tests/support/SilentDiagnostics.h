#pragma once

#include "device/DiagnosticSink.h"

namespace calyra::test {

class SilentDiagnostics final : public DiagnosticSink {
public:
    void write(const char*) override { }
};

} // namespace calyra::test
