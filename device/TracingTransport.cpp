/*
 * Forwards each write and read to the wrapped transport first, then logs the bytes that went
 * through. A timeout (0) or a failure (negative) leaves no line, and the caller gets the inner
 * result unchanged either way.
 */
#include "device/TracingTransport.h"

namespace calyra {

TracingTransport::TracingTransport(Transport& traced, std::FILE* traceFile)
    : PassThroughTransport(traced)
    , trace(traceFile)
{
}

int TracingTransport::write(const std::uint8_t* report, std::size_t length)
{
    const int written = inner.write(report, length);
    if (written > 0)
        traceReport('W', report, length);
    return written;
}

int TracingTransport::read(std::uint8_t* report, std::size_t capacity, int timeoutMs)
{
    const int received = inner.read(report, capacity, timeoutMs);
    // Only the bytes received are logged, not the whole capacity; the check also keeps a negative
    // result from becoming a huge size in the cast.
    if (received > 0)
        traceReport('R', report, static_cast<std::size_t>(received));
    return received;
}

void TracingTransport::traceReport(char direction, const std::uint8_t* report, std::size_t length)
{
    // A two-byte write of 0x01 0xff gives "W 2 01ff"; the two-digit format keeps leading zeros, so
    // byte i always starts at hex digit 2*i.
    std::fprintf(trace, "%c %zu ", direction, length);
    for (std::size_t i = 0; i < length; ++i)
        std::fprintf(trace, "%02x", report[i]);
    std::fputc('\n', trace);
}

} // namespace calyra
