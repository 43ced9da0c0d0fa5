#include "eq/VintageEq.h"

#include "eq/EqModeCombination.h"
#include "eq/FilterDesign.h"

namespace calyra {

VintageEq::VintageEq(const ResponseGrid& grid)
    : responseGrid(grid)
{
    for (auto& channel : lists)
        for (auto& list : channel)
            list.resize(5);
    fillEach(displayArrays, 1.0);
    fillEach(peqCopy, 1.0);
}

void VintageEq::initialDesign(const PresetRecord& record)
{
    for (unsigned c = 0; c < 2; ++c)
        for (unsigned k = 0; k < 3; ++k)
            designVintageSection(record, c, k, lists[c][k], responseGrid.sampleRate());
}

void VintageEq::computeCurves(PresetRecord& record, PublishedResponses& shared)
{
    fillEach(displayArrays, 1.0);
    const bool combined = EqModeCombination(record.eqMode()).multiplies(EqKind::vintage, EqKind::parametric);
    if (combined)
        peqCopy = shared.peq;
    if (record.channelsLinked())
        record.copyLeftVintageToRight();

    for (unsigned c = 0; c < 2; ++c) {
        for (unsigned k = 0; k < 3; ++k) {
            designVintageSection(record, c, k, lists[c][k], responseGrid.sampleRate());
            responseGrid.multiplyBy(lists[c][k], displayArrays[c]);
        }
        shared.vintage[c] = displayArrays[c];
        if (combined)
            multiplyMagnitudes(displayArrays[c], peqCopy[c]);
    }
}

} // namespace calyra
