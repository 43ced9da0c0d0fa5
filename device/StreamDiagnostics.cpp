#include "device/StreamDiagnostics.h"

namespace calyra {

StreamDiagnostics::StreamDiagnostics(std::FILE* stream)
    : stream(stream)
{
}

void StreamDiagnostics::write(const char* text)
{
    std::fputs(text, stream);
    std::fflush(stream);
}

} // namespace calyra
