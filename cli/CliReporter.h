#pragma once

#include "device/ProgressSink.h"
#include "report/FlowReporter.h"

#include <cstdio>
#include <string>

namespace calyra {

// The command-line tool's face of the flows: status-log lines and message
// boxes as lines on standard error, in the terminal's words. Progress is the
// phase, its percent and a bar, rewritten in place on a terminal ("Updating
// firmware (Block A)  37% [###.......]") and cleared once the phase is done,
// so that what follows starts a clean line; plain lines otherwise, one per
// tenth of the way ("Updating firmware (Block A) 30%"). Quiet, it holds its
// lines back and shows them only for a command that fails.
class CliReporter final : public FlowReporter, public ProgressSink {
public:
    enum class ProgressStyle { bar, lines };
    enum class Detail { everything, failuresOnly };

    CliReporter(std::FILE* stream, ProgressStyle style, Detail detail = Detail::everything);
    ~CliReporter() override;

    void appendLog(const std::string& line) override;
    void showInformation(const std::string& message) override;
    void showMessage(const std::string& title, const std::string& message) override;
    void setStatus(double fraction, const char* text) override;
    // Names the phase that the coming percentages belong to, for a flow whose
    // status words name none (restoring the presets).
    void beginPhase(const std::string& words);
    // The phase under way is over (the pedal restarts): its bar, wherever it
    // stood, leaves a clean line for what follows.
    void finishPhase();
    // For a command that failed: the lines held back by a quiet reporter.
    void tellHeldLines();
    // How far the current phase had come at its last progress report, 0 to 1.
    double phaseProgress() const { return lastProgress; }

private:
    void writeLine(const std::string& line);
    void switchPhase(const std::string& words);
    void drawBar(double value);
    void clearBar();
    void writePercentLine(double value);
    void endProgressLine();

    std::FILE* stream;
    ProgressStyle style;
    Detail detail;
    std::string heldLines;
    double lastProgress = 0.0;
    std::string phase;
    int lastTenth = -1;
    bool progressLineOpen = false;
};

} // namespace calyra
