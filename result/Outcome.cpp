/*
 * Builds failures and lets each caller put its own name in front as they travel up. The overloads
 * that take a reason or fault build on the plain one, so status and context are set in one place.
 */
#include "result/Outcome.h"

#include <utility>

namespace calyra {

const char* describe(Status status)
{
    switch (status) {
    case Status::ok:
        return "ok";
    case Status::transportFailure:
        return "transport failure";
    case Status::dataError:
        return "data error";
    case Status::wrongMode:
        return "pedal in the wrong mode";
    case Status::badFile:
        return "bad file";
    case Status::fileWriteFailed:
        return "file not written";
    case Status::refused:
        return "refused";
    case Status::cancelled:
        return "cancelled";
    case Status::inUse:
        return "in use";
    }
    return "unknown";
}

// The status is stored as given: with Status::ok the result counts as a success, and within()
// leaves it unchanged.
Outcome Outcome::failure(Status status, std::string context)
{
    Outcome outcome;
    outcome.status = status;
    outcome.what = std::move(context);
    return outcome;
}

Outcome Outcome::failure(Status status, std::string context, std::error_code reason)
{
    Outcome outcome = failure(status, std::move(context));
    outcome.reason = reason;
    // Set together with the reason, so a caller can tell a system error by the fault alone.
    outcome.fault = FileFault::systemError;
    return outcome;
}

Outcome Outcome::failure(Status status, std::string context, FileFault fault)
{
    Outcome outcome = failure(status, std::move(context));
    outcome.fault = fault;
    return outcome;
}

Outcome Outcome::within(const std::string& layer) const
{
    if (succeeded())
        return *this;
    Outcome named = *this;
    // A failure without context takes the layer's name alone, with no trailing colon. The copy
    // keeps status, reason and fault.
    named.what = what.empty() ? layer : layer + ": " + what;
    return named;
}

} // namespace calyra
