#pragma once

#include "eq/CoefficientList.h"
#include "eq/PresetRecord.h"
#include "eq/Response.h"
#include "eq/ToneStack.h"

#include <array>

namespace calyra {

// The three arrays pairs that the main component publishes between the
// plotters: one 600-double array per channel for the parametric,
// simple and vintage EQ alone. They start flat (1.0).
struct PublishedResponses {
    PublishedResponses() noexcept;
    std::array<Magnitudes, 2> peq;
    std::array<Magnitudes, 2> simple;
    std::array<Magnitudes, 2> vintage;
};

// The state behind the parametric plotter: a list and a
// magnitude array per band and channel, and the display magnitudes per
// channel. Curve paths are built from display() by buildCurvePath.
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

    // Step 6 of the section combination (mode change to 3 or 4): the
    // display magnitudes into shared.peq.
    void publishDisplay(PublishedResponses& shared) const;

    const CoefficientList& list(unsigned channel, unsigned band) const { return lists[channel][band]; }
    CoefficientList& list(unsigned channel, unsigned band) { return lists[channel][band]; }
    const Magnitudes& bandMagnitudes(unsigned channel, unsigned band) const { return bandArrays[channel][band]; }
    const Magnitudes& display(unsigned channel) const { return displayArrays[channel]; }
    const ResponseGrid& grid() const { return responseGrid; }

private:
    const ResponseGrid& responseGrid;
    std::array<std::array<CoefficientList, 5>, 2> lists;
    std::array<std::array<Magnitudes, 5>, 2> bandArrays;
    std::array<Magnitudes, 2> displayArrays;
    std::array<Magnitudes, 2> otherCopy; // simpleResponse or vintageResponse, per computation
};

// The state behind the simple plotter: component values and a list per
// model and channel, recomputed only at these moments:
// 1. initialDesign: every model, both channels, from the record's knob bytes;
// 2. knobChanged: only the selected model (simpleType) of that channel;
// 3. choosing another model recomputes nothing by itself: computeCurves
//    draws the chosen model with the list it last had, so the editor calls
//    designModel for it first, and the curve shows the knob bytes the
//    record holds.
class SimpleEq {
public:
    explicit SimpleEq(const ResponseGrid& grid = defaultResponseGrid());

    void initialDesign(const PresetRecord& record);
    // After a knob byte of `channel` has been stored in the record. Model
    // codes 4 and 7 do nothing.
    void knobChanged(const PresetRecord& record, unsigned channel);
    // Recomputes one model of one channel from the record's knob bytes.
    void designModel(const PresetRecord& record, unsigned model, unsigned channel);

    // What the simple plotter does before it draws, in order: copy
    // shared.peq; per channel evaluate the list of the current model into
    // the display array (a code without a model draws flat, 1.0), publish it
    // into shared.simple[c], and in mode 3 multiply it by the copy of
    // peqResponse[c].
    void computeCurves(const PresetRecord& record, PublishedResponses& shared);
    void publishDisplay(PublishedResponses& shared) const;

    const CoefficientList& list(unsigned model, unsigned channel) const { return lists[model][channel]; }
    const tonestack::ComponentValues& componentValues(unsigned model, unsigned channel) const
    {
        return values[model][channel];
    }
    const Magnitudes& display(unsigned channel) const { return displayArrays[channel]; }
    const ResponseGrid& grid() const { return responseGrid; }

private:
    const ResponseGrid& responseGrid;
    std::array<std::array<tonestack::ComponentValues, 2>, tonestack::modelCount> values {};
    std::array<std::array<CoefficientList, 2>, tonestack::modelCount> lists;
    std::array<Magnitudes, 2> displayArrays;
    std::array<Magnitudes, 2> peqCopy;
};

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
    void publishDisplay(PublishedResponses& shared) const;

    const CoefficientList& list(unsigned channel, unsigned section) const { return lists[channel][section]; }
    const Magnitudes& sectionMagnitudes(unsigned channel, unsigned section) const
    {
        return sectionArrays[channel][section];
    }
    const Magnitudes& display(unsigned channel) const { return displayArrays[channel]; }
    const ResponseGrid& grid() const { return responseGrid; }

private:
    const ResponseGrid& responseGrid;
    std::array<std::array<CoefficientList, 3>, 2> lists;
    std::array<std::array<Magnitudes, 3>, 2> sectionArrays;
    std::array<Magnitudes, 2> displayArrays;
    std::array<Magnitudes, 2> peqCopy;
};

} // namespace calyra
