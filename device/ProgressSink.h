#pragma once

namespace calyra {

// Where long device operations report their progress and final word: the
// window's status bar, the command-line tool's standard error, or a test.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    // `fraction` of the operation is done (0.0 to 1.0); `text` is the word
    // shown in place of a percentage.
    virtual void setStatus(double fraction, const char* text) = 0;
};

} // namespace calyra
