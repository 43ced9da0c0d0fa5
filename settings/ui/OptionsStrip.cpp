/*
 * Connects the five panels with the editing model and the change reporter. A control's handler
 * calls reportChange(), which looks up the control's slot and calls it on the owning panel, where
 * installReportSlots() has put the call to the reporter. The EQ mode box and the channel buttons
 * write to the model first and then show what it holds. showChannels() also runs on model changes,
 * so edits made elsewhere appear here. The model must outlive the strip, whose destructor still
 * uses it.
 */
#include "settings/ui/OptionsStrip.h"

#include <algorithm>

namespace calyra {

namespace {

// Each panel sits right-aligned in its slot, so a gap opens before every
// panel but the first.
struct PanelSlot {
    int slotWidth;
    int panelWidth;
};

// The slots add up to 784 pixels, the width the strip needs to show every panel whole.
constexpr PanelSlot inputSlot { 80, 80 };
constexpr PanelSlot groupASlot { 236, 226 };
constexpr PanelSlot groupBSlot { 264, 254 };
constexpr PanelSlot masterSlot { 91, 81 };
constexpr PanelSlot boostSlot { 113, 103 };

} // namespace

OptionsStrip::OptionsStrip(EditingModel& model, DiagnosticSink& diagnostics)
    : editing(model)
    , debugOutput(diagnostics)
{
    for (juce::Component* child : { static_cast<juce::Component*>(&inputPanel), static_cast<juce::Component*>(&groupA),
             static_cast<juce::Component*>(&groupB), static_cast<juce::Component*>(&masterPanel),
             static_cast<juce::Component*>(&boostPanel) })
        addAndMakeVisible(child);

    installReportSlots();
    connectControls();
    // The listener captures this strip, so its id is kept for the destructor to remove it.
    modelListener = editing.changes().addListener([this](EditChanges::Changes) { showChannels(); });
    // The listener reports only later changes, so the state at the start is fetched here.
    showChannels();
}

OptionsStrip::~OptionsStrip()
{
    // Otherwise the model's next change would call into a destroyed strip.
    editing.changes().removeListener(modelListener);
}

void OptionsStrip::setPresetListEnabled(std::function<bool()> isEnabled)
{
    reporter.setPresetListEnabled(std::move(isEnabled));
}

void OptionsStrip::setStatusMessage(ParameterChangeReporter::StatusMessage message)
{
    reporter.setStatusMessage(std::move(message));
}

// The buttons do not own the look: the caller keeps it alive while they use it. Null returns them
// to the inherited look.
void OptionsStrip::setSymbolLookAndFeel(juce::LookAndFeel* symbolLook)
{
    groupA.expanderEnable().setLookAndFeel(symbolLook);
    groupA.limiterEnable().setLookAndFeel(symbolLook);
}

void OptionsStrip::update()
{
    // Lets a thread other than the message thread touch the components. It waits for the message
    // thread, so that thread must not be waiting for the caller.
    const juce::MessageManagerLock lock;
    debugOutput.write("> update()\n");
    showChannels();
}

OptionsStripPanel& OptionsStrip::panel(OptionsPanel which)
{
    switch (which) {
    case OptionsPanel::inputVol:
        return inputPanel;
    case OptionsPanel::groupA:
        return groupA;
    case OptionsPanel::groupB:
        return groupB;
    case OptionsPanel::masterVol:
        return masterPanel;
    case OptionsPanel::cleanBoost:
        return boostPanel;
    }
    // Reached only by a value outside the enumerators above. Without a default label, compilers
    // can warn when a new panel has no case.
    return inputPanel;
}

// A control for which reportSlotOf() gives no slot is passed over, here and in reportChange(), so
// it reports nothing.
void OptionsStrip::installReportSlots()
{
    for (const OptionsControl control : allOptionsControls)
        if (const auto slot = reportSlotOf(control))
            panel(slot->panel).setCallback(slot->callbackId, [this] { reporter.report(); });
}

void OptionsStrip::reportChange(OptionsControl control)
{
    if (const auto slot = reportSlotOf(control))
        panel(slot->panel).callSlot(slot->callbackId);
}

// Reports once at the end of a drag rather than at every value on the way, and only if the pointer
// did the dragging. The slider owns this callback, so the captured reference lives as long as it
// is needed.
void OptionsStrip::reportPointerDrags(PointerDragSlider& slider, OptionsControl control)
{
    slider.onDragEnd = [this, &slider, control] {
        if (slider.isDraggedByPointer())
            reportChange(control);
    };
}

void OptionsStrip::connectControls()
{
    reportPointerDrags(inputPanel.slider(), OptionsControl::inputVolume);
    reportPointerDrags(masterPanel.slider(), OptionsControl::masterVolume);
    reportPointerDrags(groupA.expanderDelay(), OptionsControl::expanderDelay);
    reportPointerDrags(groupA.limiterInputGain(), OptionsControl::limiterInputGain);
    reportPointerDrags(groupA.limiterThreshold(), OptionsControl::limiterThreshold);
    reportPointerDrags(groupA.limiterAttack(), OptionsControl::limiterAttack);

    groupA.expanderMode().onChange = [this] { reportChange(OptionsControl::expanderMode); };
    groupB.eqChannelMode().onChange = [this] { chooseEqChannelMode(); };
    groupB.boostChannelMode().onChange = [this] { reportChange(OptionsControl::boostChannelMode); };
    groupB.limiterChannelMode().onChange = [this] { reportChange(OptionsControl::limiterChannelMode); };

    // Channel 0 is left and 1 is right.
    groupB.leftChannel().onClick = [this] { chooseEditChannel(0, OptionsControl::leftChannel); };
    groupB.rightChannel().onClick = [this] { chooseEditChannel(1, OptionsControl::rightChannel); };
    groupB.routeLeftToRight().onClick = [this] { reportChange(OptionsControl::routeLeftToRight); };
    groupB.routeRightToLeft().onClick = [this] { reportChange(OptionsControl::routeRightToLeft); };
    groupB.swapChannels().onClick = [this] { reportChange(OptionsControl::swapChannels); };
}

// The model is set before the report, so the reporter runs with the new link in place. The direct
// showChannels() puts the box right even if the model announces no change.
void OptionsStrip::chooseEqChannelMode()
{
    editing.channels().setChannelsLinked(groupB.eqChannelMode().getSelectedId() == OptionsGroupB::linkedItemId);
    showChannels();
    reportChange(OptionsControl::eqChannelMode);
}

// The buttons do not toggle on a click themselves; showChannels() lights the one the model names.
void OptionsStrip::chooseEditChannel(unsigned channel, OptionsControl control)
{
    editing.channels().setEditChannel(channel);
    showChannels();
    reportChange(control);
}

// Sets the controls without notification, since a notified box would call chooseEqChannelMode()
// and write back to the model. While linked, both buttons are disabled but still show the edited
// channel.
void OptionsStrip::showChannels()
{
    const bool linked = editing.channels().channelsLinked();
    groupB.eqChannelMode().setSelectedId(
        linked ? OptionsGroupB::linkedItemId : OptionsGroupB::independentItemId, juce::dontSendNotification);
    groupB.leftChannel().setEnabled(!linked);
    groupB.rightChannel().setEnabled(!linked);
    groupB.leftChannel().setToggleState(editing.channels().editChannel() == Channel::left, juce::dontSendNotification);
    groupB.rightChannel().setToggleState(
        editing.channels().editChannel() == Channel::right, juce::dontSendNotification);
}

void OptionsStrip::resized()
{
    auto area = getLocalBounds();
    for (const auto& [component, slot] :
        { std::pair<juce::Component*, PanelSlot> { &inputPanel, inputSlot }, { &groupA, groupASlot },
            { &groupB, groupBSlot }, { &masterPanel, masterSlot }, { &boostPanel, boostSlot } }) {
        // Slots are cut from the left until the width runs out: in a strip of 300, group A gets
        // the 220 pixels after the input panel and the later panels get none.
        auto slotArea = area.removeFromLeft(std::min(area.getWidth(), slot.slotWidth));
        // Taking the panel from the slot's right leaves the gap on its left: at full width group A
        // starts at x 90, 10 pixels into its slot.
        component->setBounds(slotArea.removeFromRight(std::min(slotArea.getWidth(), slot.panelWidth)));
    }
}

} // namespace calyra
