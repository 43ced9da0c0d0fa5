#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace calyra {

// What the main component asks of the panel that covers the window while the
// pedal runs its bootloader. The firmware update builds the panel; the main
// component shows it, hides it and drives it from the connection flow and the
// completion timer.
class FirmwareUpdatePanel : public juce::Component {
public:
    // The pedal's installed firmware, "%d.%d.%d".
    virtual void setInstalledVersion(const juce::String& versionText) = 0;
    // The two choices: the package is at hand, or it has to be downloaded.
    virtual void setChoicesVisible(bool visible) = 0;
    // Hides the package text and the "Update now" and "Cancel" buttons.
    virtual void hideUpdateActions() = 0;
    // The downloaded package is in the Downloads folder: open it.
    virtual void downloadedFileReady() = 0;
};

} // namespace calyra
