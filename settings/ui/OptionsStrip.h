#pragma once

#include "device/DiagnosticSink.h"
#include "editing/EditingModel.h"
#include "settings/ParameterChangeReporter.h"
#include "settings/ui/CleanBoost.h"
#include "settings/ui/InputVol.h"
#include "settings/ui/MasterVol.h"
#include "settings/ui/OptionsGroupA.h"
#include "settings/ui/OptionsGroupB.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace calyra {

// The options strip under the EQ editors: input volume, stereo expander and
// limiter, stereo channels, master volume and clean boost, side by side.
//
// "EQ channel mode" shows the edited record's channel link and sets it as an
// undoable edit; "L" and "R" choose the channel the editors work on, and can
// be used only while the channels are independent. The other controls are a
// front panel: a change is reported ("Parameter change OK.") but goes
// nowhere yet. Each control reports through its own callback slot.
class OptionsStrip : public juce::Component {
public:
    OptionsStrip(EditingModel& model, DiagnosticSink& diagnostics);
    ~OptionsStrip() override;

    // Whether the preset list can be used; changes are reported only then.
    void setPresetListEnabled(std::function<bool()> isEnabled);
    // Where the "Parameter change OK." lines go.
    void setStatusMessage(ParameterChangeReporter::StatusMessage message);
    // The look of the two enable buttons, whose texts are icon characters.
    void setSymbolLookAndFeel(juce::LookAndFeel* lookAndFeel);

    // A preset was read: shows its channel link and edited channel again.
    void update();

    void resized() override;

private:
    OptionsStripPanel& panel(OptionsPanel which);
    void installReportSlots();
    void reportChange(OptionsControl control);
    void reportPointerDrags(PointerDragSlider& slider, OptionsControl control);
    void connectControls();
    void chooseEqChannelMode();
    void chooseEditChannel(unsigned channel, OptionsControl control);
    void showChannels();

    EditingModel& editing;
    DiagnosticSink& debugOutput;
    EditingModel::ListenerId modelListener = 0;
    ParameterChangeReporter reporter;

    InputVol inputPanel;
    OptionsGroupA groupA;
    OptionsGroupB groupB;
    MasterVol masterPanel;
    CleanBoost boostPanel;
};

} // namespace calyra
