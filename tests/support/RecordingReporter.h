/*
 * Stands in for both the reporter and the progress display, keeping in memory what a user would
 * have been shown.
 */
#pragma once

#include "device/ProgressSink.h"
#include "report/FlowReporter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace calyra::test {

class RecordingReporter final : public FlowReporter, public ProgressSink {
public:
    void appendLog(const std::string& line) override { lines.push_back(line); }
    void showInformation(const std::string& message) override
    {
        boxes.push_back(message);
        boxTitles.push_back("Information");
    }
    void showMessage(const std::string& title, const std::string& message) override
    {
        boxes.push_back(title + ": " + message);
        boxTitles.push_back(title);
    }
    // Keeps the latest text alone; the fraction is dropped.
    void setStatus(double, const char* text) override { status = text; }

    bool logged(const std::string& line) const
    {
        for (const auto& written : lines)
            if (written == line)
                return true;
        return false;
    }

    std::vector<std::string> lines;
    // Grows in step with boxTitles, so equal indexes mean the same box. Information boxes carry no
    // title prefix here.
    std::vector<std::string> boxes;
    std::vector<std::string> boxTitles;
    std::string status;
};

} // namespace calyra::test
