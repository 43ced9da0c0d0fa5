/*
 * Computes the magnitude curves of the three EQs for both channels. Record values become
 * coefficient lists, lists become magnitudes on the grid, and these end in a display array; the
 * simple EQ's computeCurves() alone draws from lists designed earlier. The EQs exchange responses
 * through PublishedResponses: each computeCurves() publishes its own response there before
 * multiplying its display by the other's. A combined curve therefore uses whatever the other EQ
 * last published, and the order of the calls matters.
 */
#include "eq/EqModels.h"

#include "eq/EqModeCombination.h"
#include "eq/FilterDesign.h"

namespace calyra {

namespace {

template <typename Arrays> void fillAll(Arrays& arrays, double value)
{
    for (auto& a : arrays)
        a.fill(value);
}

} // namespace

// 1.0 is the neutral factor, so multiplying by an EQ that has not published yet leaves a curve
// unchanged.
PublishedResponses::PublishedResponses() noexcept
{
    fillAll(peq, 1.0);
    fillAll(simple, 1.0);
    fillAll(vintage, 1.0);
}

// ---------------------------------------------------------------- ParametricEq

ParametricEq::ParametricEq(const ResponseGrid& grid)
    : responseGrid(grid)
{
    for (auto& channel : lists)
        for (auto& list : channel)
            list.resize(5);
    for (auto& channel : bandArrays)
        fillAll(channel, 1.0);
    fillAll(displayArrays, 1.0);
    fillAll(otherCopy, 1.0);
}

void ParametricEq::initialDesign(const PresetRecord& record)
{
    // Gives each list a peak design, which a band of type 5 to 7 then keeps, as designBand()
    // leaves its list alone.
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

    // The bands multiply into the display one after another, so it must start at 1.0; with no band
    // enabled it stays flat.
    fillAll(displayArrays, 1.0);

    // Comes before the design loop, so that the right channel is designed from the copied values.
    // It changes the caller's record.
    if (record.channelsLinked())
        record.copyLeftParametricToRight();

    for (unsigned c = 0; c < 2; ++c) {
        for (unsigned b = 0; b < 5; ++b)
            designBand(record.bandType(c, b), record, c, b, lists[c][b], responseGrid.sampleRate());
        // A disabled band is designed above but not evaluated, so bandArrays keeps its last
        // magnitudes.
        for (unsigned b = 0; b < 5; ++b)
            if (record.bandEnabled(c, b))
                responseGrid.evaluateAndMultiply(lists[c][b], bandArrays[c][b], displayArrays[c]);

        // Published before the product is formed; otherwise the other EQ would pick up its own
        // response and count it twice.
        shared.peq[c] = displayArrays[c];
        if (timesSimple || timesVintage)
            multiplyMagnitudes(displayArrays[c], otherCopy[c]);
    }
}

void ParametricEq::publishDisplay(PublishedResponses& shared) const
{
    // Unlike the publication in computeCurves(), this includes the other EQ's factor when the last
    // computation was combined.
    shared.peq = displayArrays;
}

// ---------------------------------------------------------------- SimpleEq

SimpleEq::SimpleEq(const ResponseGrid& grid)
    : responseGrid(grid)
{
    fillAll(displayArrays, 1.0);
    fillAll(peqCopy, 1.0);
}

void SimpleEq::designModel(const PresetRecord& record, unsigned model, unsigned channel)
{
    // Returns before the arrays are indexed, so a code without a model or a channel above 1 leaves
    // values and lists as they were.
    if (!tonestack::hasModel(model) || channel > 1)
        return;
    values[model][channel] = tonestack::componentValues(
        model, record.simpleBass(channel), record.simpleMid(channel), record.simpleTreble(channel));
    // Works from the component values just stored, so the two steps cannot change places.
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
        // Nothing is designed here: a knob change shows only once knobChanged() or designModel()
        // has renewed this list.
        if (tonestack::hasModel(model))
            responseGrid.evaluate(lists[model][c], displayArrays[c]);
        else
            displayArrays[c].fill(1.0);
        shared.simple[c] = displayArrays[c];
        if (timesParametric)
            multiplyMagnitudes(displayArrays[c], peqCopy[c]);
    }
}

void SimpleEq::publishDisplay(PublishedResponses& shared) const
{
    shared.simple = displayArrays;
}

// ---------------------------------------------------------------- VintageEq

VintageEq::VintageEq(const ResponseGrid& grid)
    : responseGrid(grid)
{
    for (auto& channel : lists)
        for (auto& list : channel)
            list.resize(5);
    for (auto& channel : sectionArrays)
        fillAll(channel, 1.0);
    fillAll(displayArrays, 1.0);
    fillAll(peqCopy, 1.0);
}

void VintageEq::initialDesign(const PresetRecord& record)
{
    for (unsigned c = 0; c < 2; ++c)
        for (unsigned k = 0; k < 3; ++k)
            designVintageSection(record, c, k, lists[c][k], responseGrid.sampleRate());
}

void VintageEq::computeCurves(PresetRecord& record, PublishedResponses& shared)
{
    fillAll(displayArrays, 1.0);
    const bool combined = EqModeCombination(record.eqMode()).multiplies(EqKind::vintage, EqKind::parametric);
    if (combined)
        peqCopy = shared.peq;
    if (record.channelsLinked())
        record.copyLeftVintageToRight();

    for (unsigned c = 0; c < 2; ++c) {
        for (unsigned k = 0; k < 3; ++k) {
            // There is no enable test as for the parametric bands, so all three sections shape the
            // display.
            designVintageSection(record, c, k, lists[c][k], responseGrid.sampleRate());
            responseGrid.evaluateAndMultiply(lists[c][k], sectionArrays[c][k], displayArrays[c]);
        }
        shared.vintage[c] = displayArrays[c];
        if (combined)
            multiplyMagnitudes(displayArrays[c], peqCopy[c]);
    }
}

void VintageEq::publishDisplay(PublishedResponses& shared) const
{
    shared.vintage = displayArrays;
}

} // namespace calyra
