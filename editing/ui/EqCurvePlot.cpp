/*
 * Draws one EQ's plot in layers, taking curves and their stroke styles from the editing model and
 * line positions from a PlotMapping built for the current size. resized passes that size to the
 * model, so its curves are asked for at the same scale as the grid. The subscription merely
 * requests a repaint when the record, curves or controls change; the drawing itself reads the
 * model afresh in paint. Apart from the chosen EQ and frame colour, no plot data is stored here.
 */
#include "editing/ui/EqCurvePlot.h"

#include "editing/PlotMapping.h"
#include "editing/ValueText.h"
#include "theme/TypefaceTable.h"

#include <algorithm>
#include <array>

namespace calyra {

namespace {

constexpr float cornerSize = 4.0f;
constexpr float frameThickness = 2.0f;

constexpr std::array<double, 16> gridFrequenciesHz { 20, 30, 40, 50, 100, 200, 300, 400, 500, 1000, 2000, 3000, 4000,
    5000, 10000, 20000 };
// The lowest line, -15 dB, is drawn but has no entry among the labelled gains.
constexpr std::array<double, 4> gridGainsDb { -15.0, -7.5, 0.0, 7.5 };
// The lines that carry a label, and where the labels sit: just right of
// their line, the frequencies along the bottom of the plot area and the
// gains above their line at its left end; each scale names its unit once.
constexpr std::array<double, 8> labelledFrequenciesHz { 50, 100, 200, 500, 1000, 2000, 5000, 10000 };
constexpr std::array<double, 3> labelledGainsDb { -7.5, 0.0, 7.5 };
constexpr float scaleFontHeight = 12.0f;
constexpr int labelGapPx = 3;
constexpr int labelHeightPx = 13;
constexpr int labelWidthPx = 40;

constexpr EditChanges::Changes redrawingChanges
    = EditChanges::recordChanged | EditChanges::curvesChanged | EditChanges::controlsChanged;

} // namespace

EqCurvePlot::EqCurvePlot(EditingModel& editingModel, EqKind shownEq, juce::Colour plotFrameColour)
    : model(editingModel)
    , eq(shownEq)
    , frameColour(plotFrameColour)
    , subscription(editingModel, [this](EditChanges::Changes changes) {
        // repaint just marks the component as dirty; JUCE calls paint later, so several changes in
        // a row can end in one drawing.
        if ((changes & redrawingChanges) != 0)
            repaint();
    })
{
}

EqCurvePlot::~EqCurvePlot() = default;

void EqCurvePlot::resized()
{
    // Curve paths come from the model, which has no other word from this class of how large the
    // plot is.
    model.curves().setPlotSize(getWidth(), getHeight());
}

void EqCurvePlot::paint(juce::Graphics& g)
{
    // The order is the stacking order. The background is opaque and would hide whatever was drawn
    // before it, and the frame goes last so that it lies over curves reaching the edge.
    paintBackground(g);
    paintGrid(g);
    paintScaleLabels(g);
    paintCurves(g);
    paintFrame(g);
}

juce::Rectangle<float> EqCurvePlot::plotArea() const
{
    const PlotMapping mapping(getWidth(), getHeight());
    return juce::Rectangle<int>(PlotMapping::margin, PlotMapping::margin, mapping.plotWidth(), mapping.plotHeight())
        .toFloat();
}

void EqCurvePlot::paintBackground(juce::Graphics& g) const
{
    g.setColour(juce::Colour(backgroundArgb));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), cornerSize);
    g.fillRoundedRectangle(plotArea(), cornerSize);
}

// The vertical lines are placed over the plot width without the margin, as
// the pedal's editor has always drawn them; the curves and handles carry it.
void EqCurvePlot::paintGrid(juce::Graphics& g) const
{
    const PlotMapping mapping(getWidth(), getHeight());
    const int margin = PlotMapping::margin;
    const int width = getWidth();
    const int height = getHeight();
    // The colour is mostly transparent, so where two lines cross, the pixel comes out a little
    // brighter.
    g.setColour(juce::Colour(gridArgb));
    // Draws lines only if some length is left between the two margins: with a margin of 9, a
    // height of 18 leaves none.
    if (height - margin > margin)
        for (double frequencyHz : gridFrequenciesHz)
            g.fillRect(mapping.gridLineX(frequencyHz), margin, 1, height - 2 * margin);
    if (width - margin > margin)
        for (double gainDb : gridGainsDb)
            g.fillRect(margin, mapping.gridLineY(gainDb), width - 2 * margin, 1);
}

void EqCurvePlot::paintScaleLabels(juce::Graphics& g) const
{
    const PlotMapping mapping(getWidth(), getHeight());
    const auto area = plotArea().toNearestInt();
    g.setColour(juce::Colour(scaleLabelArgb));
    g.setFont(fontForWeight(regularWeight, scaleFontHeight));
    // The label boxes end 3 pixels above the bottom of the plot area, so their top lies 13 + 3 =
    // 16 pixels above it.
    const int frequencyTop = area.getBottom() - labelHeightPx - labelGapPx;
    for (double frequencyHz : labelledFrequenciesHz)
        g.drawText(ValueText::frequencyScaleLabel(frequencyHz), mapping.gridLineX(frequencyHz) + labelGapPx,
            frequencyTop, labelWidthPx, labelHeightPx, juce::Justification::bottomLeft, false);
    // The unit's box ends 3 pixels inside the right edge and its text is set to the right, in the
    // same row as the numbers.
    g.drawText("Hz", area.getRight() - labelWidthPx - labelGapPx, frequencyTop, labelWidthPx, labelHeightPx,
        juce::Justification::bottomRight, false);
    // A label's box ends at its line: for a line at y 100 it covers 87 to 100.
    for (double gainDb : labelledGainsDb)
        g.drawText(ValueText::gainScaleLabel(gainDb), area.getX() + labelGapPx,
            mapping.gridLineY(gainDb) - labelHeightPx, labelWidthPx, labelHeightPx, juce::Justification::bottomLeft,
            false);
    g.drawText("dB", area.getX() + labelGapPx, area.getY() + labelGapPx, labelWidthPx, labelHeightPx,
        juce::Justification::topLeft, false);
}

void EqCurvePlot::paintCurves(juce::Graphics& g) const
{
    // Strokes are drawn in the order the model gives, so where curves cross, the later one lies on
    // top.
    for (const auto& stroke : model.curves().curveStrokes()) {
        g.setColour(juce::Colour(stroke.argb));
        g.strokePath(model.curves().curvePath(eq, stroke.channel), juce::PathStrokeType(stroke.thickness));
    }
}

void EqCurvePlot::paintFrame(juce::Graphics& g) const
{
    g.setColour(frameColour);
    // The stroke is centred on the edge of the plot area, with 1 of its 2 pixels falling on either
    // side.
    g.drawRoundedRectangle(plotArea(), cornerSize, frameThickness);
}

} // namespace calyra
