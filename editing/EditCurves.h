#pragma once

#include "editing/BandHandles.h"
#include "editing/EditChanges.h"
#include "editing/EditFocus.h"
#include "editing/EditedRecord.h"
#include "editing/PlotMapping.h"
#include "eq/CurvePath.h"
#include "eq/EqKind.h"
#include "eq/ParametricEq.h"
#include "eq/PresetRecord.h"
#include "eq/Response.h"
#include "eq/SimpleEq.h"
#include "eq/VintageEq.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <vector>

namespace calyra {

// The curves the plotters draw: each EQ's response to the record, and the
// outline built from it at the plotter's size. It holds every response
// array (about 200 KB), so the model that owns it lives on the heap.
class EditCurves {
public:
    // How one channel's curve is stroked; curveStrokes() lists them in
    // painting order.
    struct CurveStroke {
        Channel channel = Channel::left;
        float thickness = 1.0f;
        std::uint32_t argb = 0xffffffffu;
    };

    EditCurves(EditedRecord& record, const EditFocus& focus, BandHandles& handles, EditChanges& editChanges);

    // The plotter's size: the curves and handles follow it.
    void setPlotSize(int widthPx, int heightPx);
    const PlotMapping& plotMapping() const noexcept { return handles.mapping(); }

    const Magnitudes& peqResponse(Channel channel) const noexcept { return published.peq[channel.index()]; }
    const Magnitudes& simpleResponse(Channel channel) const noexcept { return published.simple[channel.index()]; }
    const Magnitudes& vintageResponse(Channel channel) const noexcept { return published.vintage[channel.index()]; }
    // What a plotter draws for a channel (its EQ, times the other EQ in a
    // combined mode), and the outline built from it at the plot size.
    const Magnitudes& displayMagnitudes(EqKind eq, Channel channel) const noexcept;
    const juce::Path& curvePath(EqKind eq, Channel channel) const noexcept;
    // Linked: the left curve in white. Independent: the other channel thin
    // and pale, then the edited one (green left, amber right).
    std::vector<CurveStroke> curveStrokes() const;

    // ---- for the editor's parts -------------------------------------------
    // Every EQ designed afresh from a record that replaced the shown one.
    void designFromRecord();
    // One EQ's curves again. Edits write the link copies into the record, as
    // the plotters do when they compute; showing a record (a read, undo,
    // another page) computes on a copy, so it never changes what it shows.
    void recompute(EqKind eq, bool writeLinkCopies);
    // Every EQ from the record, on a copy.
    void recomputeAll();
    // The simple EQ's model `model` designed from the knob bytes the record
    // holds now, on both channels.
    void designSimpleModel(unsigned model);
    // The simple EQ's knobs of the edited channel moved.
    void simpleKnobsMoved();

private:
    void rebuildPaths(EqKind eq);

    EditedRecord& record;
    const EditFocus& focus;
    BandHandles& handles;
    EditChanges& changes;
    PresetRecord scratchRecord;
    PublishedResponses published;
    ParametricEq parametric;
    SimpleEq simple;
    VintageEq vintage;
    std::array<std::array<juce::Path, Channel::count>, eqKindCount> paths;
    CurveScratch curveScratch;
};

} // namespace calyra
