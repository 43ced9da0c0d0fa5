/*
 * Keeps this holder at the view's own size times the scale. Changes of scale and of the view's
 * size both end in followView, which also records the bounds already dealt with.
 */
#include "app/ScaledWindowContent.h"

#include "window/WindowFit.h"

namespace calyra {

ScaledWindowContent::ScaledWindowContent(std::unique_ptr<juce::Component> view)
    : shownView(std::move(view))
{
    addAndMakeVisible(*shownView);
    followView();
}

ScaledWindowContent::~ScaledWindowContent()
{
    removeChildComponent(shownView.get());
}

void ScaledWindowContent::setViewScale(double newScale)
{
    scale = newScale;
    followView();
}

void ScaledWindowContent::childBoundsChanged(juce::Component* child)
{
    // setTransform reports a bounds change too, though the view's own bounds stay equal. This
    // comparison stops followView from setting itself off again.
    if (child != shownView.get() || shownView->getBounds() == knownViewBounds)
        return;
    // Recorded before the callback, which may call setViewScale and so run followView itself.
    knownViewBounds = shownView->getBounds();
    if (onViewResized)
        onViewResized();
    followView();
}

void ScaledWindowContent::followView()
{
    knownViewBounds = shownView->getBounds();
    shownView->setTransform(
        scale == 1.0 ? juce::AffineTransform() : juce::AffineTransform::scale(static_cast<float>(scale)));
    setSize(WindowFit::scaledPx(shownView->getWidth(), scale), WindowFit::scaledPx(shownView->getHeight(), scale));
}

} // namespace calyra
