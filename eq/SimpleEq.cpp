/*
 * Keeps the simple EQ's component values and coefficient lists current and turns those lists into
 * curves. designModel is the one place that writes them, and initialDesign and knobChanged both go
 * through it. computeCurves designs nothing: it evaluates the stored lists over the grid, so a
 * list must have been designed before it is drawn.
 */
#include "eq/SimpleEq.h"

#include "eq/EqModeCombination.h"

namespace calyra {

SimpleEq::SimpleEq(const ResponseGrid& grid)
    : responseGrid(grid)
{
    fillEach(displayArrays, 1.0);
    fillEach(peqCopy, 1.0);
}

void SimpleEq::designModel(const PresetRecord& record, unsigned model, Channel channel)
{
    if (!tonestack::hasModel(model))
        return;
    // Held by reference, so the design call below reads the values just stored.
    tonestack::ComponentValues& modelValues = values[model][channel.index()];
    modelValues = tonestack::componentValues(
        model, record.simpleBass(channel), record.simpleMid(channel), record.simpleTreble(channel));
    tonestack::design(model, modelValues, lists[model][channel.index()]);
}

void SimpleEq::initialDesign(const PresetRecord& record)
{
    for (unsigned model = 0; model < tonestack::modelCount; ++model)
        for (const Channel channel : Channel::all())
            designModel(record, model, channel);
}

void SimpleEq::knobChanged(const PresetRecord& record, Channel channel)
{
    designModel(record, record.simpleType(), channel);
}

void SimpleEq::computeCurves(const PresetRecord& record, PublishedResponses& shared)
{
    peqCopy = shared.peq;
    const unsigned model = record.simpleType();
    const bool timesParametric = EqModeCombination(record.eqMode()).multiplies(EqKind::simple, EqKind::parametric);
    for (unsigned c = 0; c < Channel::count; ++c) {
        if (tonestack::hasModel(model))
            responseGrid.evaluate(lists[model][c], displayArrays[c]);
        else
            displayArrays[c].fill(1.0);
        // Published before the multiplication below, so shared.simple carries the model's response
        // alone, without the peq factor.
        shared.simple[c] = displayArrays[c];
        if (timesParametric)
            multiplyMagnitudes(displayArrays[c], peqCopy[c]);
    }
}

} // namespace calyra
