#pragma once

#include "editing/EditingModel.h"
#include "editing/ui/ModelSubscription.h"
#include "eq/Band.h"
#include "theme/FilterSymbolsLF.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace calyra {

// One band-type box per parametric band, bands 1..5 from left to right,
// each with a numbered circle before it that is filled while the band is on.
// The items are filter symbols: off, high-pass, low shelf, peak, high shelf,
// low-pass. A choice goes to the editing model; the boxes show the bands
// of the record without writing to it.
class BandTypeBoxes : public juce::Component {
public:
    static constexpr const char* componentId = "bandTypeBoxes";
    static constexpr int circleSize = 18;
    static constexpr int boxIndent = 44;
    static constexpr juce::uint32 circleArgb = 0xff282828;

    explicit BandTypeBoxes(EditingModel& model);
    ~BandTypeBoxes() override;

    // The box of band `bandIndex` (0..4) has component ID "bandType1".."bandType5".
    static juce::String bandTypeBoxId(unsigned bandIndex);
    // The numbered circle in front of a band's box.
    juce::Rectangle<int> circleArea(unsigned bandIndex) const;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void showBandTypes();

    EditingModel& model;
    FilterSymbolsLF symbolLook;
    std::array<std::unique_ptr<juce::ComboBox>, Band::count> boxes;
    ModelSubscription subscription;
};

} // namespace calyra
