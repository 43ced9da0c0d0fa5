/*
 * Sends each diagnostic text to a C stream and flushes it at once; no newline is added, so the
 * text must bring its own.
 */
#include "device/StreamDiagnostics.h"

namespace calyra {

StreamDiagnostics::StreamDiagnostics(std::FILE* outputStream)
    : stream(outputStream)
{
}

void StreamDiagnostics::write(const char* text)
{
    std::fputs(text, stream);
    std::fflush(stream);
}

} // namespace calyra
