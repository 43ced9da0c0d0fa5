#pragma once

#include <string>

namespace calyra {

// The title of every box the program shows about the pedal and its updates.
inline constexpr const char* messageBoxTitle = "Velmora Firmware Updater";

// What the flows tell the user: the window shows log lines in its status log
// and messages in boxes; the command-line tool prints them.
class FlowReporter {
public:
    virtual ~FlowReporter() = default;
    // One status-log line, time stamp included, ending in a newline.
    virtual void appendLog(const std::string& line) = 0;
    // A box titled "Information" with one "OK" button.
    virtual void showInformation(const std::string& message) = 0;
    // A box with the given title and one "OK" button.
    virtual void showMessage(const std::string& title, const std::string& message) = 0;
};

} // namespace calyra
