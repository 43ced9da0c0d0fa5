#pragma once

#include "editing/EditingModel.h"
#include "editing/ui/KnobSlider.h"
#include "editing/ui/ModelSubscription.h"
#include "theme/KnobTheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace calyra {

// The six knobs every EQ page shares, three in a left column (knob1..knob3)
// and three in a right column (knob4..knob6), each with the label of what it
// stands for on the shown page painted under it. A turn of a knob goes to the
// editing model; the model gives every knob its range, value, label and
// visibility, which the panel shows without writing anything back. Each
// knob's value stands under it; a double-click there takes a typed value.
class BandKnobs : public juce::Component {
public:
    static constexpr const char* componentId = "bandKnobs";
    static constexpr unsigned knobCount = 6;
    static constexpr int knobSize = 64;
    static constexpr int labelHeight = 16;
    // The value under the rotary part, inside the knob's 64 x 64.
    static constexpr int valueHeight = 16;
    static constexpr juce::uint32 backgroundArgb = 0xff222222;

    explicit BandKnobs(EditingModel& model);
    ~BandKnobs() override;

    // knob1..knob6 are indexes 0..5; component IDs "knob1".."knob6".
    juce::Slider& knob(unsigned knobIndex) { return *knobs[knobIndex]; }
    static juce::String knobId(unsigned knobIndex);
    // Where the label of a knob is painted.
    juce::Rectangle<int> labelArea(unsigned knobIndex) const;

    // What a typed value came to, where it was limited or not understood.
    std::function<void(const std::string&)> onValueSaid;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void bindKnob(unsigned knobIndex);
    void showKnobs();

    EditingModel& model;
    KnobTheme knobLook;
    std::array<std::unique_ptr<KnobSlider>, knobCount> knobs;
    ModelSubscription subscription;
};

} // namespace calyra
