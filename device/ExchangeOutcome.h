#pragma once

#include "result/Status.h"

namespace calyra {

// The outcome of one exchange with its retries: ok, transportFailure (link
// not open, a failed or short write, no reply or a short one: never
// retried) or dataError (a bad CRC or an ERROR status that persisted
// through all attempts).
struct ExchangeOutcome {
    Status result = Status::transportFailure;
    // Bytes of the last reply read; 0 when none arrived.
    int bytesRead = 0;
};

} // namespace calyra
