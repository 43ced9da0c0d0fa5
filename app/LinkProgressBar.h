#pragma once

#include "device/PedalLink.h"
#include "device/ProgressSink.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

namespace calyra {

// The device link as the window sees it: the progress bar on which every
// long device operation of the session's link shows its progress and final
// word. The component is hidden in the window and shown inside progress
// windows.
class LinkProgressBar : public juce::Component, public calyra::ProgressSink {
public:
    static constexpr int widthPx = 390;
    static constexpr int heightPx = 50;
    static constexpr int progressBarHeightPx = 28;

    // Shows what `link` reports for as long as this component lives.
    explicit LinkProgressBar(calyra::PedalLink& link);
    ~LinkProgressBar() override;

    // Callable from any thread: takes the message-manager lock for the update.
    void setStatus(double fraction, const char* text) override;

    // The last status text and value set; "" and 0 before the first.
    std::string statusText() const;
    double statusValue() const;

    void resized() override;

private:
    double progress = 0.0;
    std::unique_ptr<juce::ProgressBar> progressBar;
    calyra::PedalLink& link;
    std::string lastStatusText;
};

} // namespace calyra
