#pragma once

#include "product/BuildSettings.h"

#include <juce_core/juce_core.h>

namespace calyra {

// The names and the maker's lines the window shows.
namespace appTexts {
inline const juce::String applicationName { buildApplicationName };
inline const juce::String versionText { buildVersionText };
inline const juce::String makerNotice { "(c) Orbelworks" };
inline const juce::String webSiteLine { "Web: https://www.orbelworks.invalid" };
} // namespace appTexts

} // namespace calyra
