/*
 * Sends the fixed message only when both callbacks are set and the list is enabled.
 */
#include "settings/ParameterChangeReporter.h"

namespace calyra {

void ParameterChangeReporter::report() const
{
    // Calling an empty std::function throws, so each one is tested before its call.
    if (presetListEnabled && presetListEnabled() && statusMessage)
        statusMessage(StatusLog::Prefix::spaced, parameterChangeText);
}

} // namespace calyra
