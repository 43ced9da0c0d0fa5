/*
 * Asks the stop function before each open and write and keeps the answer in `refused` until the
 * next one, so that the error text and the handle query describe a refusal as the user's stop, not
 * as the inner transport's failure.
 */
#include "device/StoppingTransport.h"

namespace calyra {

StoppingTransport::StoppingTransport(Transport& stopped, bool (*askedToStop)())
    : PassThroughTransport(stopped)
    , stopRequested(askedToStop)
{
}

bool StoppingTransport::openPath(const std::string& path)
{
    refused = stopRequested();
    return !refused && inner.openPath(path);
}

int StoppingTransport::write(const std::uint8_t* report, std::size_t length)
{
    refused = stopRequested();
    return refused ? -1 : inner.write(report, length);
}

const char* StoppingTransport::lastError()
{
    return refused ? "stopped by the user" : inner.lastError();
}

bool StoppingTransport::lastFailureMayEndHandle() const
{
    return !refused && inner.lastFailureMayEndHandle();
}

} // namespace calyra
