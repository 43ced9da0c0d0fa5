#include "eq/SimpleEq.h"

#include "eq/EqModeCombination.h"

namespace calyra {

SimpleEq::SimpleEq(const ResponseGrid& grid)
    : responseGrid(grid)
{
    fillEach(displayArrays, 1.0);
    fillEach(peqCopy, 1.0);
}

void SimpleEq::designModel(const PresetRecord& record, unsigned model, unsigned channel)
{
    if (!tonestack::hasModel(model) || channel > 1)
        return;
    values[model][channel] = tonestack::componentValues(
        model, record.simpleBass(channel), record.simpleMid(channel), record.simpleTreble(channel));
    tonestack::design(model, values[model][channel], lists[model][channel]);
}

void SimpleEq::initialDesign(const PresetRecord& record)
{
    for (unsigned model = 0; model < tonestack::modelCount; ++model)
        for (unsigned c = 0; c < 2; ++c)
            designModel(record, model, c);
}

void SimpleEq::knobChanged(const PresetRecord& record, unsigned channel)
{
    designModel(record, record.simpleType(), channel);
}

void SimpleEq::computeCurves(const PresetRecord& record, PublishedResponses& shared)
{
    peqCopy = shared.peq;
    const unsigned model = record.simpleType();
    const bool timesParametric = EqModeCombination(record.eqMode()).multiplies(EqKind::simple, EqKind::parametric);
    for (unsigned c = 0; c < 2; ++c) {
        if (tonestack::hasModel(model))
            responseGrid.evaluate(lists[model][c], displayArrays[c]);
        else
            displayArrays[c].fill(1.0);
        shared.simple[c] = displayArrays[c];
        if (timesParametric)
            multiplyMagnitudes(displayArrays[c], peqCopy[c]);
    }
}

} // namespace calyra
