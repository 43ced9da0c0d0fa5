#include "device/StoppingTransport.h"

namespace calyra {

StoppingTransport::StoppingTransport(Transport& stopped, bool (*askedToStop)())
    : PassThroughTransport(stopped)
    , stopRequested(askedToStop)
{
}

bool StoppingTransport::open(std::uint16_t vendorId, std::uint16_t productId)
{
    refused = stopRequested();
    return !refused && inner.open(vendorId, productId);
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
