#pragma once

#include <functional>

namespace calyra {

// Where the editor's debug lines go ("selected: %d", "Laatchhed val: %d",
// "compareFlag: %d"); nowhere until an output is set.
class EditorDebugLines {
public:
    using Output = std::function<void(const char* line)>;

    void setOutput(Output output);
    // One line: `format` with one whole number in it.
    void line(const char* format, int value) const;

private:
    Output out;
};

} // namespace calyra
