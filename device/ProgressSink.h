#pragma once

#include <cstdint>

namespace calyra {

// The colour every caller gives the status bar's background.
constexpr std::uint32_t statusBarColour = 0xFFCBCBCB;

// Where long device operations report their progress and final word: the
// window's status bar, the command-line tool's standard error, or a test.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    // `value` runs from 0.0 to 1.0; `text` replaces the percentage display.
    virtual void setStatus(double value, const char* text, std::uint32_t colourArgb) = 0;
};

} // namespace calyra
