#pragma once

#include "settings/CallbackSlots.h"
#include "settings/OptionsControls.h"
#include "theme/TypefaceTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace calyra {

// One of the five panels of the options strip: a dark rounded face and the
// callback slots its controls report through.
class OptionsStripPanel : public juce::Component {
public:
    explicit OptionsStripPanel(OptionsPanel panel);

    // False, and nothing is installed, for an id this panel does not accept.
    bool setCallback(int id, std::function<void()> callback) { return slots.setCallback(id, std::move(callback)); }
    void callSlot(int id) const { slots.call(id); }

    void paint(juce::Graphics& g) override;

protected:
    // Titles are drawn in this panel's label text colour.
    void drawTitle(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box, TextWeight weight,
        float heightPx, juce::Justification justification = juce::Justification::centredLeft);

private:
    CallbackSlots slots;
};

} // namespace calyra
