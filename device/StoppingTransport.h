#pragma once

#include "device/PassThroughTransport.h"

namespace calyra {

// Passes every call through to another transport until the user asks to
// stop; from then on no new exchange begins: a request is refused as a
// failed write (and an open as a failed open) before any byte is sent, so
// the pedal is never left inside an exchange. A reply already asked for is
// still read.
class StoppingTransport final : public PassThroughTransport {
public:
    StoppingTransport(Transport& stopped, bool (*askedToStop)());

    bool openPath(const std::string& path) override;
    int write(const std::uint8_t* report, std::size_t length) override;
    const char* lastError() override;
    bool lastFailureMayEndHandle() const override;

private:
    bool (*stopRequested)();
    bool refused = false;
};

} // namespace calyra
