/*
 * Records each status update as one comparable word.
 */
#pragma once

#include "device/ProgressSink.h"

#include <string>
#include <vector>

namespace calyra::test {

class RecordingStatus final : public ProgressSink {
public:
    void setStatus(double fraction, const char* text) override
    {
        // Fractions other than exactly 0 and 1 become "?": "Reading" at 0.5 gives "Reading@?".
        words.push_back(std::string(text) + "@" + (fraction == 0.0 ? "0" : fraction == 1.0 ? "1" : "?"));
    }

    std::vector<std::string> words;
};

} // namespace calyra::test
