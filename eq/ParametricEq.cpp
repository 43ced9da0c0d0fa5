/*
 * Turns the record's parametric fields into one magnitude curve per channel. Designs fill the
 * coefficient lists, the grid multiplies the enabled bands into the display array, and that
 * product is published before another equaliser's response joins it. The lists persist between
 * calls, because a band of type 5..7 is drawn with the coefficients it had before.
 */
#include "eq/ParametricEq.h"

#include "eq/EqModeCombination.h"
#include "eq/FilterDesign.h"

namespace calyra {

ParametricEq::ParametricEq(const ResponseGrid& grid)
    : responseGrid(grid)
{
    // Five values are what the grid evaluates as three numerator and two denominator terms.
    for (auto& channel : lists)
        for (auto& list : channel)
            list.resize(5);
    fillEach(displayArrays, 1.0);
    fillEach(otherCopy, 1.0);
}

void ParametricEq::initialDesign(const PresetRecord& record)
{
    for (const Channel channel : Channel::all())
        for (const Band band : Band::all())
            designBand(PresetRecord::peak, record, channel, band, list(channel, band), responseGrid.sampleRate());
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

    // Must precede the designs, or the right channel would be drawn from its old values.
    if (record.channelsLinked())
        record.copyLeftParametricToRight();

    for (const Channel channel : Channel::all()) {
        const unsigned c = channel.index();
        for (const Band band : Band::all())
            designBand(
                record.bandType(channel, band), record, channel, band, list(channel, band), responseGrid.sampleRate());
        for (const Band band : Band::all())
            if (record.bandEnabled(channel, band))
                responseGrid.multiplyBy(list(channel, band), displayArrays[c]);

        // Published before the product below, so the shared curve stays purely parametric.
        shared.peq[c] = displayArrays[c];
        if (timesSimple || timesVintage)
            multiplyMagnitudes(displayArrays[c], otherCopy[c]);
    }
}

} // namespace calyra
