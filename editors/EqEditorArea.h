#pragma once

#include "editing/EditingModel.h"
#include "editors/Calyra_MEQPlotter.h"
#include "editors/Calyra_PEQPlotter.h"
#include "editors/Calyra_SEQPlotter.h"
#include "editors/Calyra_bandControls.h"
#include "editors/Calyra_pFilterSwitcher.h"
#include "editors/Calyra_sFilterSwitcher.h"
#include "editors/ModelSubscription.h"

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

    Calyra_PEQPlotter& parametricPlotter() { return peqPlotter; }
    Calyra_SEQPlotter& simplePlotter() { return seqPlotter; }
    Calyra_MEQPlotter& vintagePlotter() { return meqPlotter; }
    Calyra_pFilterSwitcher& bandTypeSwitcher() { return pFilterSwitcher; }
    Calyra_sFilterSwitcher& modelSwitcher() { return sFilterSwitcher; }
    Calyra_bandControls& knobs() { return bandControls; }

    void resized() override;

private:
    void showPage();

    EditingModel& model;
    Calyra_PEQPlotter peqPlotter;
    Calyra_SEQPlotter seqPlotter;
    Calyra_MEQPlotter meqPlotter;
    Calyra_pFilterSwitcher pFilterSwitcher;
    Calyra_sFilterSwitcher sFilterSwitcher;
    Calyra_bandControls bandControls;
    ModelSubscription subscription;
};

}
