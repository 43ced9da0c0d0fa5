#pragma once

#include <optional>
#include <string>

namespace calyra {

// The flows speak the window's words: "click 'Connect'", a box that repeats
// the status log's line, "saved to pedal" when a backup file stands in for
// it. The terminal tells the same in words that fit a command: a line that
// begins with the window's words is told with the terminal's, or not at all
// where the terminal tells it otherwise (its answer, its exit code, the one
// line of a failure).
class TerminalWording {
public:
    // The terminal's words for a status-log line or a box's text; nothing
    // when the terminal does not show it. Text the window and the terminal
    // share comes back as it is.
    static std::optional<std::string> reworded(const std::string& windowText);
};

} // namespace calyra
