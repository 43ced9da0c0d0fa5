/*
 * Formats one whole number into a line of at most 63 characters for the output, or drops it when
 * none is set.
 */
#include "editing/EditorDebugLines.h"

#include <cstdio>
#include <utility>

namespace calyra {

void EditorDebugLines::setOutput(Output output)
{
    out = std::move(output);
}

void EditorDebugLines::line(const char* format, int value) const
{
    if (!out)
        return;
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    // The text lives only during this call.
    out(text);
}

} // namespace calyra
