#pragma once

#include "device/ProgressSink.h"
#include "report/FlowReporter.h"

#include <cstdio>
#include <string>

namespace calyra {

// The command-line tool's face of the flows: status-log lines and message
// boxes as lines on standard error. Progress is the phase, its percent and a
// bar, rewritten in place on a terminal ("Updating firmware (Block A)  37%
// [###.......]"), and plain lines otherwise: one per phase and one per tenth
// of the way ("Updating firmware (Block A) 30%").
class CliReporter final : public FlowReporter, public ProgressSink {
public:
    enum class ProgressStyle { bar, lines };

    CliReporter(std::FILE* stream, ProgressStyle style);
    ~CliReporter() override;

    void appendLog(const std::string& line) override;
    void showInformation(const std::string& message) override;
    void showMessage(const std::string& title, const std::string& message) override;
    void setStatus(double value, const char* text, std::uint32_t colourArgb) override;
    // Names the phase that the coming percentages belong to, for a flow whose
    // status words name none (restoring the presets).
    void beginPhase(const std::string& words);
    // How far the current phase had come at its last progress report, 0 to 1.
    double phaseProgress() const { return lastProgress; }

private:
    void switchPhase(const std::string& words);
    void showPhase();
    void drawBar(double value);
    void writePercentLine(double value);
    void endProgressLine();

    std::FILE* stream;
    ProgressStyle style;
    double lastProgress = 0.0;
    std::string phase;
    int lastTenth = -1;
    bool progressLineOpen = false;
};

} // namespace calyra
