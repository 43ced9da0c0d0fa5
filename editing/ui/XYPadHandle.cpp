/*
 * Turns mouse input on a round handle into callbacks that its owner assigns; one left unset is
 * skipped. A press starts a gesture, drags move the component and report its top-left corner, and
 * the release reports once more before it ends the gesture. The handle deals in pixels and holds
 * no band values: even the text for accessibility is fetched from the owner.
 */
#include "editing/ui/XYPadHandle.h"

#include "theme/TypefaceTable.h"

namespace calyra {

namespace {

constexpr juce::uint32 hollowArgb = 0xff282828;
constexpr float ringWidth = 2.0f;
constexpr float labelHeight = 13.0f;

// Gives assistive technology the owner's value text, asked for at each query so that it is
// current. It is read-only, hence the empty setter.
class HandleValue final : public juce::AccessibilityTextValueInterface {
public:
    explicit HandleValue(const XYPadHandle& pad)
        : handle(pad)
    {
    }

    bool isReadOnly() const override { return true; }
    juce::String getCurrentValueAsString() const override
    {
        return handle.valueText ? handle.valueText() : juce::String();
    }
    void setValueAsString(const juce::String&) override { }

private:
    const XYPadHandle& handle;
};

} // namespace

XYPadHandle::XYPadHandle(const juce::String& handleLabel, juce::Colour handleColour)
    : colour(handleColour)
    , label(handleLabel)
{
    setName(handleLabel);
    setTitle("Band " + handleLabel);
    setSize(size, size);
    // A handle the hand is on takes the keys: the editor's arrow and Page
    // keys move the band it stands for, and its focus outline says so.
    setWantsKeyboardFocus(true);
    // The whole handle stays inside the plotter.
    constrainer.setMinimumOnscreenAmounts(size, size, size, size);

    // The item IDs go unchanged to onMenuResult. They must not be 0, which JUCE returns when a
    // menu is dismissed.
    juce::PopupMenu latchItems;
    latchItems.addItem(latchGainItem, "Gain");
    latchItems.addItem(latchQItem, "Q");
    latchItems.addItem(latchFrequencyItem, "Frequency");
    menu.addSubMenu("Latch Value", latchItems);
}

std::unique_ptr<juce::AccessibilityHandler> XYPadHandle::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler>(*this, juce::AccessibilityRole::slider,
        juce::AccessibilityActions {}, juce::AccessibilityHandler::Interfaces { std::make_unique<HandleValue>(*this) });
}

void XYPadHandle::setSelected(bool isSelected)
{
    // Setting the same state again costs no repaint, so an owner may call this for every handle on
    // each refresh.
    if (selected == isSelected)
        return;
    selected = isSelected;
    repaint();
}

void XYPadHandle::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour(colour);
    g.fillEllipse(bounds);
    const bool lit = hovered || selected;
    // Unlit, a dark disc 2 px smaller on each side leaves a ring of the handle's colour. Lit, the
    // disc stays full and the label turns dark to remain readable on it.
    if (!lit) {
        g.setColour(juce::Colour(hollowArgb));
        g.fillEllipse(bounds.reduced(ringWidth));
    }
    g.setColour(lit ? juce::Colour(hollowArgb) : juce::Colours::white);
    g.setFont(fontForWeight(boldWeight, labelHeight));
    g.drawText(label, getLocalBounds(), juce::Justification::centred, false);
}

void XYPadHandle::mouseEnter(const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void XYPadHandle::mouseExit(const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

// The handle keeps the point where it was grabbed under the pointer, so it
// does not jump when a drag begins.
void XYPadHandle::mouseDown(const juce::MouseEvent& event)
{
    setMouseCursor(juce::MouseCursor::NoCursor);
    dragger.startDraggingComponent(this, event);
    // The gesture starts before the first report, so that this move already belongs to it. A plain
    // click therefore also reports a position, the one the handle already has.
    if (onGestureStart)
        onGestureStart();
    reportPosition();
    if (event.mods.isPopupMenu())
        showLatchMenu();
}

void XYPadHandle::mouseDrag(const juce::MouseEvent& event)
{
    dragger.dragComponent(this, event, &constrainer);
    reportPosition();
}

void XYPadHandle::mouseUp(const juce::MouseEvent&)
{
    // The last position is reported while the gesture is still open.
    reportPosition();
    setMouseCursor(juce::MouseCursor::NormalCursor);
    if (onGestureEnd)
        onGestureEnd();
}

void XYPadHandle::mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // The reversed direction is undone and the size of the delta dropped: one event is one notch,
    // up or down.
    const float delta = wheel.isReversed ? -wheel.deltaY : wheel.deltaY;
    if (delta == 0.0f || !onWheel)
        return;
    onWheel(delta > 0.0f ? 1 : -1, event.eventTime.toMilliseconds());
}

void XYPadHandle::mouseDoubleClick(const juce::MouseEvent&)
{
    if (onDoubleClick)
        onDoubleClick();
}

void XYPadHandle::reportPosition()
{
    // The position is relative to the parent component, and it is the handle's corner, not its
    // centre.
    if (onMove)
        onMove(getX(), getY());
}

void XYPadHandle::showLatchMenu()
{
    // The menu answers later, when the handle may already be deleted; the safe pointer is null by
    // then and the result is dropped.
    juce::Component::SafePointer<XYPadHandle> self(this);
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(this), [self](int itemId) {
        if (self != nullptr && itemId != 0 && self->onMenuResult)
            self->onMenuResult(itemId);
    });
}

} // namespace calyra
