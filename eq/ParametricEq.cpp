#include "eq/ParametricEq.h"

#include "eq/EqModeCombination.h"
#include "eq/FilterDesign.h"

namespace calyra {

ParametricEq::ParametricEq(const ResponseGrid& grid)
    : responseGrid(grid)
{
    for (auto& channel : lists)
        for (auto& list : channel)
            list.resize(5);
    fillEach(displayArrays, 1.0);
    fillEach(otherCopy, 1.0);
}

void ParametricEq::initialDesign(const PresetRecord& record)
{
    for (unsigned c = 0; c < 2; ++c)
        for (unsigned b = 0; b < 5; ++b)
            designBand(PresetRecord::peak, record, c, b, lists[c][b], responseGrid.sampleRate());
}

void ParametricEq::computeCurves(PresetRecord& record, PublishedResponses& shared)
{
    const EqModeCombination modes(record.eqMode());
    const bool timesSimple = modes.multiplies(EqKind::parametric, EqKind::simple);
    const bool timesVintage = modes.multiplies(EqKind::parametric, EqKind::vintage);
    if (timesSimple)
        otherCopy = shared.simple;
    else if (timesVintage)
        otherCopy = shared.vintage;

    fillEach(displayArrays, 1.0);

    if (record.channelsLinked())
        record.copyLeftParametricToRight();

    for (unsigned c = 0; c < 2; ++c) {
        for (unsigned b = 0; b < 5; ++b)
            designBand(record.bandType(c, b), record, c, b, lists[c][b], responseGrid.sampleRate());
        for (unsigned b = 0; b < 5; ++b)
            if (record.bandEnabled(c, b))
                responseGrid.multiplyBy(lists[c][b], displayArrays[c]);

        shared.peq[c] = displayArrays[c];
        if (timesSimple || timesVintage)
            multiplyMagnitudes(displayArrays[c], otherCopy[c]);
    }
}

} // namespace calyra
