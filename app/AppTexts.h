#pragma once

#include <juce_core/juce_core.h>

namespace calyra {

// The names and the maker's lines the window shows.
namespace appTexts {
inline const juce::String applicationName { "Velmora Firmware Updater 1.0.3" };
inline const juce::String versionText { "1.0.3" };
// Title of the program's message boxes.
inline const juce::String messageBoxTitle { "Velmora Firmware Updater" };
inline const juce::String makerNotice { "(c) Orbelworks" };
inline const juce::String webSiteLine { "Web: https://www.orbelworks.invalid" };
}

} // namespace calyra
