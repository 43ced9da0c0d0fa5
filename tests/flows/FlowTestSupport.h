#pragma once

#include "device/DiagnosticSink.h"
#include "flows/FlowReporter.h"
#include "flows/LogClock.h"
#include "device/ProgressSink.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace calyra::testing {

// A clock stopped at 09:05:03.
class FixedClock final : public LogClock {
public:
    LocalTime now() const override { return { 9, 5, 3 }; }
};

class RecordingReporter final : public FlowReporter {
public:
    void appendLog(const std::string& line) override { lines.push_back(line); }
    // Recorded just as showMessage would record the title "Information", so the two calls look
    // alike in boxes.
    void showInformation(const std::string& message) override { boxes.push_back("Information|" + message); }
    void showMessage(const std::string& title, const std::string& message) override
    {
        boxes.push_back(title + "|" + message);
    }

    std::vector<std::string> lines;
    std::vector<std::string> boxes;
};

class RecordingStatus final : public ProgressSink {
public:
    void setStatus(double value, const char* text, std::uint32_t) override
    {
        // Only the two ends of the range are told apart: "Done" at 1.0 becomes "Done@1", and at
        // 0.5 "Done@?".
        words.push_back(std::string(text) + "@" + (value == 0.0 ? "0" : value == 1.0 ? "1" : "?"));
    }

    std::vector<std::string> words;
};

class SilentDiagnostics final : public DiagnosticSink {
public:
    void write(const char*) override { }
};

// A fresh, empty folder under the system's temporary folder, removed afterwards.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        // mkdtemp replaces the X characters in place, so it needs a modifiable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "calyra-test-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TemporaryFolder() { std::filesystem::remove_all(path); }
    // A copy would remove the same folder a second time, and too early for the other owner.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::filesystem::path path;
};

} // namespace calyra::testing
