#pragma once

namespace calyra {

// Where the device link writes its diagnostic lines: standard error in both
// programs when -v asks for them (nowhere otherwise), a recorder in tests.
class DiagnosticSink {
public:
    virtual ~DiagnosticSink() = default;
    // One piece of diagnostic text, already formatted, newlines included.
    virtual void write(const char* text) = 0;
};

} // namespace calyra
