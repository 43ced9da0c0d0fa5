#include "device/StoppingTransport.h"

namespace calyra {

StoppingTransport::StoppingTransport(Transport& stopped, bool (*askedToStop)())
    : inner(stopped)
    , stopRequested(askedToStop)
{
}

int StoppingTransport::initialise()
{
    return inner.initialise();
}

void StoppingTransport::release()
{
    inner.release();
}

bool StoppingTransport::isAttached(std::uint16_t vendorId, std::uint16_t productId)
{
    return inner.isAttached(vendorId, productId);
}

bool StoppingTransport::open(std::uint16_t vendorId, std::uint16_t productId)
{
    refused = stopRequested();
    return !refused && inner.open(vendorId, productId);
}

void StoppingTransport::close()
{
    inner.close();
}

bool StoppingTransport::isOpen() const
{
    return inner.isOpen();
}

int StoppingTransport::write(const std::uint8_t* report, std::size_t length)
{
    refused = stopRequested();
    return refused ? -1 : inner.write(report, length);
}

int StoppingTransport::read(std::uint8_t* report, std::size_t capacity, int timeoutMs)
{
    return inner.read(report, capacity, timeoutMs);
}

const char* StoppingTransport::lastError()
{
    return refused ? "stopped by the user" : inner.lastError();
}

} // namespace calyra
