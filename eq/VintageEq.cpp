/*
 * Designs three filter sections per channel and multiplies their responses into one display curve
 * per channel. Both entry points write the same coefficient lists, so the latest design is the one
 * that list() returns. In the combined mode the parametric curves join the display after the
 * vintage curves are published.
 */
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
    for (const Channel channel : Channel::all())
        for (const VintageSection section : VintageSection::all())
            designVintageSection(
                record, channel, section, lists[channel.index()][section.index()], responseGrid.sampleRate());
}

void VintageEq::computeCurves(PresetRecord& record, PublishedResponses& shared)
{
    fillEach(displayArrays, 1.0);
    const bool combined = EqModeCombination(record.eqMode()).multiplies(EqKind::vintage, EqKind::parametric);
    if (combined)
        peqCopy = shared.peq;
    // The copy must come before the design loop, since the right channel's sections are designed
    // from the record.
    if (record.channelsLinked())
        record.copyLeftVintageToRight();

    for (const Channel channel : Channel::all()) {
        const unsigned c = channel.index();
        for (const VintageSection section : VintageSection::all()) {
            CoefficientList& sectionList = lists[c][section.index()];
            designVintageSection(record, channel, section, sectionList, responseGrid.sampleRate());
            responseGrid.multiplyBy(sectionList, displayArrays[c]);
        }
        // Published before the parametric factor goes in, so shared.vintage holds the vintage
        // sections alone.
        shared.vintage[c] = displayArrays[c];
        if (combined)
            multiplyMagnitudes(displayArrays[c], peqCopy[c]);
    }
}

} // namespace calyra
