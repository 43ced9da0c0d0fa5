/*
 * Turns the shown record into curves in two stages: each EQ computes its responses into one shared
 * published set, then the outlines are built from the display magnitudes at the plotter's size. A
 * change of size needs only the second stage, a change of values both. The plot mapping belongs to
 * the band handles, so curves and handles use the same scale.
 */
#include "editing/EditCurves.h"

namespace calyra {

EditCurves::EditCurves(
    EditedRecord& editedRecord, const EditFocus& editFocus, BandHandles& bandHandles, EditChanges& editChanges)
    : record(editedRecord)
    , focus(editFocus)
    , handles(bandHandles)
    , changes(editChanges)
{
    for (auto& eqPaths : paths)
        for (auto& path : eqPaths)
            prepareCurvePath(path);
}

void EditCurves::setPlotSize(int widthPx, int heightPx)
{
    // The handles decide whether the size really changed; an unchanged size costs no rebuild and
    // sends no notification.
    if (!handles.resize(widthPx, heightPx))
        return;
    // The magnitudes do not depend on the plot size, so the outlines are rebuilt without computing
    // any response.
    for (unsigned eq = 0; eq < eqKindCount; ++eq)
        rebuildPaths(static_cast<EqKind>(eq));
    changes.notify(EditChanges::curvesChanged | EditChanges::controlsChanged);
}

const Magnitudes& EditCurves::displayMagnitudes(EqKind eq, Channel channel) const noexcept
{
    switch (eq) {
    case EqKind::simple:
        return simple.display(channel);
    case EqKind::vintage:
        return vintage.display(channel);
    case EqKind::parametric:
        // Leaves the switch for the final return, which also gives every path through the function
        // a value.
        break;
    }
    return parametric.display(channel);
}

const juce::Path& EditCurves::curvePath(EqKind eq, Channel channel) const noexcept
{
    return paths[static_cast<unsigned>(eq)][channel.index()];
}

std::vector<EditCurves::CurveStroke> EditCurves::curveStrokes() const
{
    // Linked channels share one curve, so a single opaque white stroke is enough.
    if (record.currentRecord().channelsLinked())
        return { CurveStroke { Channel::left, 1.0f, 0xffffffffu } };
    const Channel edited = focus.channel;
    const Channel other = edited == Channel::left ? Channel::right : Channel::left;
    // The edited channel comes last and so is painted over the other. While the right is edited,
    // the list is left at 0.5 in pale white, then right at 1.0 in amber.
    return { CurveStroke { other, 0.5f, 0x4cffffffu },
        CurveStroke { edited, 1.0f, edited == Channel::left ? 0xff70823eu : 0xffe0b44au } };
}

void EditCurves::designFromRecord()
{
    // Designs only; the published responses and outlines stay as they are until a recompute.
    const PresetRecord& shown = record.currentRecord();
    parametric.initialDesign(shown);
    simple.initialDesign(shown);
    vintage.initialDesign(shown);
}

void EditCurves::rebuildPaths(EqKind eq)
{
    const PlotMapping& plot = handles.mapping();
    auto& eqPaths = paths[static_cast<unsigned>(eq)];
    // Both channels are rebuilt even when one was edited, and they share one scratch buffer, which
    // each build uses in turn.
    for (const Channel channel : Channel::all())
        buildCurvePath(displayMagnitudes(eq, channel), defaultResponseGrid(), eqPaths[channel.index()], plot.width(),
            plot.height(), curveScratch);
}

void EditCurves::recompute(EqKind eq, bool writeLinkCopies)
{
    PresetRecord* target = &record.writable();
    // Whatever the computation writes then lands in the scratch copy, and the shown record keeps
    // its values.
    if (!writeLinkCopies) {
        scratchRecord = record.currentRecord();
        target = &scratchRecord;
    }
    switch (eq) {
    case EqKind::parametric:
        parametric.computeCurves(*target, published);
        break;
    case EqKind::simple:
        simple.computeCurves(*target, published);
        break;
    case EqKind::vintage:
        vintage.computeCurves(*target, published);
        break;
    }
    // Must follow the computation, since the outlines are drawn from the magnitudes it has just
    // produced.
    rebuildPaths(eq);
}

// The parametric EQ last again, so that in a combined mode each side
// multiplies by the other's fresh response.
void EditCurves::recomputeAll()
{
    recompute(EqKind::parametric, false);
    recompute(EqKind::simple, false);
    recompute(EqKind::vintage, false);
    recompute(EqKind::parametric, false);
}

void EditCurves::designSimpleModel(unsigned model)
{
    // Both channels are designed, whichever one is edited.
    for (const Channel channel : Channel::all())
        simple.designModel(record.currentRecord(), model, channel);
}

void EditCurves::simpleKnobsMoved()
{
    // No outline is rebuilt here; the new curve appears after the next recompute of the simple EQ.
    simple.knobChanged(record.currentRecord(), focus.channel);
}

} // namespace calyra
