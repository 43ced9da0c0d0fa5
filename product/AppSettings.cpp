/*
 * Hands out build-time values, one of which the environment can replace.
 */
#include "product/AppSettings.h"

#include "product/BuildSettings.h"

#include <cstdlib>

namespace calyra {

std::string AppSettings::supportEmail()
{
    return buildSupportEmail;
}

std::string AppSettings::firmwareUrl()
{
    const char* overridden = std::getenv("CALYRA_FIRMWARE_URL");
    // An empty variable counts as unset. The null test must come before the first character is
    // read.
    return overridden != nullptr && overridden[0] != '\0' ? overridden : buildFirmwareUrl;
}

} // namespace calyra
