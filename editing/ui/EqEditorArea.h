#pragma once

#include "editing/BandHandles.h"
#include "editing/EditingModel.h"
#include "editing/ui/BandKnobs.h"
#include "editing/ui/BandTypeBoxes.h"
#include "editing/ui/ModelSubscription.h"
#include "editing/ui/ParametricPlot.h"
#include "editing/ui/SimpleModelBar.h"
#include "editing/ui/SimplePlot.h"
#include "editing/ui/VintagePlot.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>

namespace calyra {

// The EQ pages together: the three plotters on one spot with their band-type
// boxes or model bar under them, and the band knobs to their right. The page the
// editing model shows is the one visible: the parametric plotter with its
// band-type boxes, the simple plotter with its model bar, or the vintage
// plotter alone. Laid out from its top-left corner, where the plotters start.
class EqEditorArea : public juce::Component {
public:
    static constexpr const char* componentId = "eqEditorArea";
    // The plotters are laid out at the size the handles are first mapped for.
    static constexpr int plotWidth = BandHandles::defaultPlotWidth;
    static constexpr int plotHeight = BandHandles::defaultPlotHeight;
    static constexpr int barHeight = 28;
    static constexpr int gap = 10;
    static constexpr int modelBarIndent = 7;
    static constexpr int bandKnobsWidth = 233;
    // The size the parts' bounds need: the band knobs reach as low as the bars.
    static constexpr int preferredWidth = plotWidth + gap + bandKnobsWidth;
    static constexpr int preferredHeight = plotHeight + gap + barHeight;

    explicit EqEditorArea(EditingModel& model);

    // What a typed value said about itself (limited, not understood), from
    // the band read-out's field or a knob's value field.
    std::function<void(const std::string&)> onValueSaid;

    void resized() override;

private:
    void showPage();
    void sayValue(const std::string& message);

    EditingModel& model;
    ParametricPlot parametricPlot;
    SimplePlot simplePlot;
    VintagePlot vintagePlot;
    BandTypeBoxes bandTypeBoxes;
    SimpleModelBar simpleModelBar;
    BandKnobs bandKnobs;
    ModelSubscription subscription;
};

} // namespace calyra
