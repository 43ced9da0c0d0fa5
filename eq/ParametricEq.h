#pragma once

#include "eq/CoefficientList.h"
#include "eq/PresetRecord.h"
#include "eq/PublishedResponses.h"
#include "eq/Response.h"

#include <array>

namespace calyra {

// The state behind the parametric plotter: a list per band and channel,
// and the display magnitudes per channel. Curve paths are built from display() by buildCurvePath.
class ParametricEq {
public:
    explicit ParametricEq(const ResponseGrid& grid = defaultResponseGrid());

    // Initial computation, when the plotter starts: all ten bands designed
    // as peaks from the record's values, whatever their stored type.
    void initialDesign(const PresetRecord& record);

    // What the parametric plotter does before it draws, in order:
    // 1. copy simpleResponse (mode 3) or vintageResponse (mode 4) from `shared`;
    // 2. reset both display arrays to 1.0;
    // 3. when linked (bit 7 clear), the parametric link copy in `record`;
    // 4. per channel: designBand for every band by its type (5..7 keep their
    //    list), then evaluate each enabled band and multiply it in;
    // 5. publish the display array into shared.peq[c], then multiply it by
    //    the copy (mode 3 simple, mode 4 vintage).
    void computeCurves(PresetRecord& record, PublishedResponses& shared);

    const CoefficientList& list(Channel channel, Band band) const { return lists[channel.index()][band.index()]; }
    CoefficientList& list(Channel channel, Band band) { return lists[channel.index()][band.index()]; }
    const Magnitudes& display(Channel channel) const { return displayArrays[channel.index()]; }
    const ResponseGrid& grid() const { return responseGrid; }

private:
    const ResponseGrid& responseGrid;
    std::array<std::array<CoefficientList, Band::count>, Channel::count> lists;
    std::array<Magnitudes, Channel::count> displayArrays;
    std::array<Magnitudes, Channel::count> otherCopy; // simpleResponse or vintageResponse, per computation
};

} // namespace calyra
