/*
 * Lays the bands' handles and the selected band's read-out over the curves of the base class.
 * Input from handles, wheel and typed text goes into the model, and the handles take their place,
 * selection and visibility back from it in showHandles. The read-out is not stored: its text and
 * box are worked out from the model when needed, and one placement routine serves painting,
 * hit-testing and the text field.
 */
#include "editing/ui/ParametricPlot.h"

#include "editing/ReadoutPlacement.h"
#include "editing/TypedValue.h"
#include "editing/ValueText.h"
#include "theme/TypefaceTable.h"

#include <vector>

namespace calyra {

namespace {
constexpr float readoutFontHeight = 13.0f;
constexpr int readoutPaddingPx = 4;
constexpr float readoutCorner = 3.0f;
// The alpha of 0xf0 is 240 of 255, so what lies under the read-out still shows through faintly.
constexpr juce::uint32 readoutBackgroundArgb = 0xf0383838;

juce::Font readoutFont()
{
    return fontForWeight(regularWeight, readoutFontHeight);
}
} // namespace

ParametricPlot::ParametricPlot(EditingModel& editingModel)
    : EqCurvePlot(editingModel, EqKind::parametric, juce::Colour(frameArgb))
    , handleSubscription(editingModel, [this](EditChanges::Changes changes) {
        // Either flag is enough. The listener reads the handles' whole state again, so it need not
        // know which band changed.
        if ((changes & (EditChanges::controlsChanged | EditChanges::recordChanged)) != 0)
            showHandles();
    })
{
    setComponentID(componentId);
    // A click on the plot keeps the keys on the selected band, not on
    // whatever control would take the focus in its place.
    setWantsKeyboardFocus(true);
    for (const Band band : Band::all()) {
        auto& pad = handles[band.index()];
        pad = std::make_unique<XYPadHandle>(juce::String(band.index() + 1), juce::Colour(handleArgb));
        pad->setComponentID(handleId(band.index()));
        // Added hidden; showHandles decides below which handles are visible, and it needs all of
        // them to exist.
        addChildComponent(*pad);
        bindHandle(band);
    }
    showHandles();
    readoutField.setComponentID(readoutFieldId);
    readoutField.setFont(readoutFont());
    readoutField.setJustification(juce::Justification::centred);
    readoutField.onReturnKey = [this] { takeTypedBand(); };
    readoutField.onEscapeKey = [this] { readoutField.setVisible(false); };
    // Losing the focus drops what was typed, as Escape does; only Return takes the text.
    readoutField.onFocusLost = [this] { readoutField.setVisible(false); };
    addChildComponent(readoutField);
}

// handleSubscription is declared last and so destroyed first: the listener is removed before the
// handles it touches are gone.
ParametricPlot::~ParametricPlot() = default;

juce::String ParametricPlot::handleId(unsigned bandIndex)
{
    return "handle" + juce::String(bandIndex + 1);
}

// Connects one handle to the model. The band's index is captured by value, so the callbacks stay
// valid after this call returns. A drag is enclosed by beginGesture and endGesture, the same pair
// that makes a typed entry one undo step.
void ParametricPlot::bindHandle(Band band)
{
    XYPadHandle& pad = *handles[band.index()];
    const unsigned bandIndex = band.index();
    pad.onGestureStart = [this] { model.record().beginGesture(); };
    pad.onMove = [this, bandIndex](int x, int y) { model.bands().moveHandle(bandIndex, x, y); };
    pad.onGestureEnd = [this] { model.record().endGesture(); };
    pad.onMenuResult = [this, bandIndex](int itemId) { model.latch().latchValue(bandIndex, itemId); };
    pad.onWheel = [this, bandIndex](int notches, std::int64_t timeMs) {
        model.bands().turnWheelOnHandle(bandIndex, notches, timeMs);
    };
    pad.onDoubleClick = [this, bandIndex] { model.bands().restoreBandDefaults(bandIndex); };
    pad.valueText = [this, band] { return bandText(band); };
}

juce::String ParametricPlot::bandText(Band band) const
{
    const PresetRecord& record = model.record().currentRecord();
    const Channel channel = model.channels().editChannel();
    return ValueText::bandReadout(
        record.peqFrequency(channel, band), record.peqGain(channel, band), record.peqQ(channel, band));
}

// JUCE calls this after the child components are painted, which puts the read-out above the
// handles.
void ParametricPlot::paintOverChildren(juce::Graphics& g)
{
    paintBandReadout(g);
}

juce::Rectangle<int> ParametricPlot::readoutBounds() const
{
    return readoutBoundsFor(bandText(model.bands().selectedBand()));
}

// Sizes the box from the text and leaves its position to ReadoutPlacement. The padding is added on
// both sides in width but once in height: a text 50 px wide in a font 13 px high needs a box of 58
// by 17.
juce::Rectangle<int> ParametricPlot::readoutBoundsFor(const juce::String& text) const
{
    const Band band = model.bands().selectedBand();
    const auto state = model.bands().handle(band.index());
    // An empty rectangle means there is no read-out: paintBandReadout then draws nothing, and
    // mouseDoubleClick finds no point inside it.
    if (!state.visible)
        return {};
    const juce::Font font = readoutFont();
    const int width = juce::roundToInt(font.getStringWidthFloat(text)) + 2 * readoutPaddingPx;
    const int height = juce::roundToInt(font.getHeight()) + readoutPaddingPx;
    std::vector<juce::Rectangle<int>> otherHandles;
    // The selected band's own handle and hidden handles are left out, so the placement has to
    // avoid only the other handles on view.
    for (const Band other : Band::all())
        if (const auto otherState = model.bands().handle(other.index()); other != band && otherState.visible)
            otherHandles.push_back({ otherState.x, otherState.y, XYPadHandle::size, XYPadHandle::size });
    return ReadoutPlacement::place(
        { state.x, state.y, XYPadHandle::size, XYPadHandle::size }, width, height, getLocalBounds(), otherHandles);
}

void ParametricPlot::paintBandReadout(juce::Graphics& g) const
{
    const juce::String text = bandText(model.bands().selectedBand());
    const juce::Rectangle<int> box = readoutBoundsFor(text);
    if (box.isEmpty())
        return;
    g.setColour(juce::Colour(readoutBackgroundArgb));
    g.fillRoundedRectangle(box.toFloat(), readoutCorner);
    g.setColour(juce::Colour(readoutArgb));
    g.setFont(readoutFont());
    g.drawText(text, box, juce::Justification::centred, false);
}

void ParametricPlot::resized()
{
    // The handles are placed again after the base class has handled the new size.
    EqCurvePlot::resized();
    showHandles();
}

bool ParametricPlot::keyPressed(const juce::KeyPress&)
{
    return false;
}

// The wheel over the plot turns the selected band's Q, as over its handle.
void ParametricPlot::mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // A reversed scroll direction is turned back first. Then only the sign counts: a delta of 0.2
    // and one of 3.0 both give one notch. A purely horizontal scroll has a deltaY of 0 and is
    // ignored.
    const float delta = wheel.isReversed ? -wheel.deltaY : wheel.deltaY;
    if (delta != 0.0f)
        model.bands().turnWheelOnHandle(
            model.bands().selectedBand().index(), delta > 0.0f ? 1 : -1, event.eventTime.toMilliseconds());
}

void ParametricPlot::mouseDoubleClick(const juce::MouseEvent& event)
{
    if (readoutBounds().contains(event.getPosition()))
        openReadoutField();
}

// Called once a double-click has hit the read-out, so the selected band has a visible handle and
// the bounds are not empty. The width is set again after placement, so the field gets its full
// typing room whatever width the placement returned.
void ParametricPlot::openReadoutField()
{
    const juce::String text = bandText(model.bands().selectedBand());
    // Wide enough for the longest read-out and a little typing.
    readoutField.setBounds(
        readoutBoundsFor(text + "     ")
            .withWidth(juce::roundToInt(readoutFont().getStringWidthFloat(text + "     ")) + 2 * readoutPaddingPx));
    readoutField.setText(text, juce::dontSendNotification);
    readoutField.setVisible(true);
    readoutField.grabKeyboardFocus();
    // With everything selected, the first key typed replaces the old values.
    readoutField.selectAll();
}

// Sets just those values that were understood, so a text with only a gain leaves frequency and Q
// alone. The message is passed on even when nothing was understood. Both early decisions come
// before beginGesture, so a started gesture is ended on every path.
void ParametricPlot::takeTypedBand()
{
    const TypedValue::BandReading band = TypedValue::readBand(readoutField.getText().toStdString());
    readoutField.setVisible(false);
    if (!band.said.empty() && onValueSaid)
        onValueSaid(band.said);
    if (!band.understood)
        return;
    model.record().beginGesture();
    if (band.frequency.understood)
        model.bands().setBandFrequency(band.frequency.knobValue);
    if (band.gain.understood)
        model.bands().setBandGain(band.gain.knobValue);
    if (band.q.understood)
        model.bands().setBandQ(band.q.knobValue);
    model.record().endGesture();
}

// Copies the model's state into the handles. Moving a handle from here does not call its onMove,
// which is reported from mouse events only, so a refresh does not come back to the model as an
// edit.
void ParametricPlot::showHandles()
{
    for (unsigned bandIndex = 0; bandIndex < handles.size(); ++bandIndex) {
        const auto state = model.bands().handle(bandIndex);
        XYPadHandle& pad = *handles[bandIndex];
        pad.setTopLeftPosition(state.x, state.y);
        pad.setSelected(state.selected);
        pad.setVisible(state.visible);
    }
}

} // namespace calyra
