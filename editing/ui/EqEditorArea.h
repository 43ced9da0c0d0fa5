#pragma once

#include "editing/EditingModel.h"
#include "editing/ui/BandKnobs.h"
#include "editing/ui/FilterTypeChoosers.h"
#include "editing/ui/ModelSubscription.h"
#include "editing/ui/ParametricPlot.h"
#include "editing/ui/SimpleModelBar.h"
#include "editing/ui/SimplePlot.h"
#include "editing/ui/VintagePlot.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace calyra {

// The EQ pages together: the three plotters on one spot with their filter-type
// or model bar under them, and the band knobs to their right. The page the
// editing model shows is the one visible: the parametric plotter with its
// filter-type choosers, the simple plotter with its model bar, or the vintage
// plotter alone. Laid out from its top-left corner, where the plotters start.
class EqEditorArea : public juce::Component {
public:
    static constexpr const char* componentId = "eqEditorArea";
    static constexpr int plotWidth = 542;
    static constexpr int plotHeight = 256;
    static constexpr int switcherHeight = 28;
    static constexpr int gap = 10;
    static constexpr int modelBarIndent = 7;
    static constexpr int bandControlsWidth = 233;
    // The size the parts' bounds need: the band knobs reach as low as the bars.
    static constexpr int preferredWidth = plotWidth + gap + bandControlsWidth;
    static constexpr int preferredHeight = plotHeight + gap + switcherHeight;

    explicit EqEditorArea(EditingModel& model);

    ParametricPlot& parametricPlotter() { return peqPlotter; }
    SimplePlot& simplePlotter() { return seqPlotter; }
    VintagePlot& vintagePlotter() { return meqPlotter; }
    FilterTypeChoosers& bandTypeSwitcher() { return pFilterSwitcher; }
    SimpleModelBar& modelSwitcher() { return sFilterSwitcher; }
    BandKnobs& knobs() { return bandControls; }

    void resized() override;

private:
    void showPage();

    EditingModel& model;
    ParametricPlot peqPlotter;
    SimplePlot seqPlotter;
    VintagePlot meqPlotter;
    FilterTypeChoosers pFilterSwitcher;
    SimpleModelBar sFilterSwitcher;
    BandKnobs bandControls;
    ModelSubscription subscription;
};

} // namespace calyra
