/*
 * Gathers diagnostics into one string that can be searched afterwards.
 */
#pragma once

#include "device/DiagnosticSink.h"

#include <string>

namespace calyra::test {

// Keeps every diagnostic line the link writes.
class RecordingDiagnostics final : public DiagnosticSink {
public:
    void write(const char* text) override { written += text; }
    int count(const std::string& line) const
    {
        int found = 0;
        // The search resumes past each match, so matches do not overlap: "aa" counts once in
        // "aaa".
        for (auto at = written.find(line); at != std::string::npos; at = written.find(line, at + line.size()))
            ++found;
        return found;
    }

    std::string written;
};

} // namespace calyra::test
