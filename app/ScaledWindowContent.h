#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace calyra {

// The window's content: its view drawn at the window's view scale. The view
// keeps its own size in its own pixels (the updater face or the editor face)
// and this holder takes that size times the scale, so a window on a small
// display shows the whole view smaller instead of cutting it. Mouse and keys
// reach the view through the same scale.
class ScaledWindowContent : public juce::Component {
public:
    explicit ScaledWindowContent(std::unique_ptr<juce::Component> view);
    ~ScaledWindowContent() override;

    juce::Component& view() { return *shownView; }
    double viewScale() const noexcept { return scale; }
    void setViewScale(double newScale);

    // Told after the view took another size of its own (a switch of faces),
    // before this holder follows it at the present scale.
    std::function<void()> onViewResized;

    void childBoundsChanged(juce::Component* child) override;

private:
    void followView();

    std::unique_ptr<juce::Component> shownView;
    double scale = 1.0;
    juce::Rectangle<int> knownViewBounds;
};

} // namespace calyra
