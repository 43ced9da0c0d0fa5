#pragma once

#include "eq/CoefficientList.h"
#include "eq/PresetRecord.h"
#include "eq/PublishedResponses.h"
#include "eq/Response.h"

#include <array>

namespace calyra {

// The state behind the vintage plotter: three
// peaking sections per channel, always all active.
class VintageEq {
public:
    explicit VintageEq(const ResponseGrid& grid = defaultResponseGrid());

    // All six sections designed (the vintage plotter's initial design).
    void initialDesign(const PresetRecord& record);

    // What the vintage plotter does before it draws, in order: reset the
    // displays to 1.0;
    // copy shared.peq in mode 4; when linked, the vintage link copy in
    // `record`; design, evaluate and multiply the three sections of each
    // channel; publish into shared.vintage[c], then in mode 4 multiply by the
    // copy of peqResponse[c].
    void computeCurves(PresetRecord& record, PublishedResponses& shared);

    const CoefficientList& list(Channel channel, VintageSection section) const
    {
        return lists[channel.index()][section.index()];
    }
    const Magnitudes& display(Channel channel) const { return displayArrays[channel.index()]; }
    const ResponseGrid& grid() const { return responseGrid; }

private:
    const ResponseGrid& responseGrid;
    std::array<std::array<CoefficientList, VintageSection::count>, Channel::count> lists;
    std::array<Magnitudes, Channel::count> displayArrays;
    std::array<Magnitudes, Channel::count> peqCopy;
};

} // namespace calyra
