#pragma once

#include "flows/FlowReporter.h"
#include "device/ProgressSink.h"

#include <cstdio>

namespace calyra {

// The command-line tool's face of the flows: status-log lines and message
// boxes as lines on standard error, progress as a line rewritten in place.
class CliReporter final : public FlowReporter, public ProgressSink {
public:
    explicit CliReporter(std::FILE* stream);
    ~CliReporter() override;

    void appendLog(const std::string& line) override;
    void showInformation(const std::string& message) override;
    void showMessage(const std::string& title, const std::string& message) override;
    void setStatus(double value, const char* text, std::uint32_t colourArgb) override;

private:
    void endProgressLine();

    std::FILE* stream;
    bool progressLineOpen = false;
};

} // namespace calyra
