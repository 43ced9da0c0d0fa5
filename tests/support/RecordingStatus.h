#pragma once

#include "device/ProgressSink.h"

#include <cstdint>
#include <string>
#include <vector>

namespace calyra::test {

class RecordingStatus final : public ProgressSink {
public:
    void setStatus(double value, const char* text, std::uint32_t) override
    {
        words.push_back(std::string(text) + "@" + (value == 0.0 ? "0" : value == 1.0 ? "1" : "?"));
    }

    std::vector<std::string> words;
};

} // namespace calyra::test
