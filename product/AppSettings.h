#pragma once

#include <string>

namespace calyra {

// The values the maker supplies at build time. The firmware download address
// can be overridden with CALYRA_FIRMWARE_URL in the environment.
class AppSettings {
public:
    static std::string supportEmail();
    static std::string firmwareUrl();
};

} // namespace calyra
