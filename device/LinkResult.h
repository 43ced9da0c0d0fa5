#pragma once

namespace calyra {

// Results of the device operations.
enum LinkResult : int {
    linkFailure = -1, // link not open, or a transport failure (never retried)
    linkSuccess = 0,
    linkDataError = 1, // a bad CRC or an ERROR status that persisted through all attempts
    linkSaveFailed = 2, // a backup file in the pedal's place could not be saved: PedalLink::lastSaveFailure says why
};

// The outcome of one exchange with its retries.
struct ExchangeOutcome {
    int result = linkFailure;
    // Bytes of the last reply read; 0 when none arrived.
    int bytesRead = 0;
};

} // namespace calyra
