#pragma once

#include "editing/EditingModel.h"
#include "editing/ui/ModelSubscription.h"
#include "eq/EqKind.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace calyra {

// What the three EQ plotters share: the dark plot area with its frequency and
// gain grid and the grid's labels in Hz and dB, the curves of both channels as the editing model strokes them,
// and the frame around the plot area. The plot area starts 9 pixels in from
// each edge, where the band handles' centres can reach.
class EqCurvePlot : public juce::Component {
public:
    static constexpr juce::uint32 backgroundArgb = 0xff282828;
    static constexpr juce::uint32 gridArgb = 0x1affffff;
    static constexpr juce::uint32 scaleLabelArgb = 0x80ffffff;

    ~EqCurvePlot() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

protected:
    EqCurvePlot(EditingModel& editingModel, EqKind shownEq, juce::Colour plotFrameColour);

    EditingModel& model;

private:
    juce::Rectangle<float> plotArea() const;
    void paintBackground(juce::Graphics& g) const;
    void paintGrid(juce::Graphics& g) const;
    void paintScaleLabels(juce::Graphics& g) const;
    void paintCurves(juce::Graphics& g) const;
    void paintFrame(juce::Graphics& g) const;

    EqKind eq;
    juce::Colour frameColour;
    ModelSubscription subscription;
};

} // namespace calyra
