#pragma once

#include "eq/CoefficientList.h"
#include "eq/PresetRecord.h"
#include "eq/PublishedResponses.h"
#include "eq/Response.h"
#include "eq/ToneStack.h"

#include <array>

namespace calyra {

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
    void knobChanged(const PresetRecord& record, Channel channel);
    // Recomputes one model of one channel from the record's knob bytes.
    void designModel(const PresetRecord& record, unsigned model, Channel channel);

    // What the simple plotter does before it draws, in order: copy
    // shared.peq; per channel evaluate the list of the current model into
    // the display array (a code without a model draws flat, 1.0), publish it
    // into shared.simple[c], and in mode 3 multiply it by the copy of
    // peqResponse[c].
    void computeCurves(const PresetRecord& record, PublishedResponses& shared);

    const CoefficientList& list(unsigned model, Channel channel) const { return lists[model][channel.index()]; }
    const tonestack::ComponentValues& componentValues(unsigned model, Channel channel) const
    {
        return values[model][channel.index()];
    }
    const Magnitudes& display(Channel channel) const { return displayArrays[channel.index()]; }
    const ResponseGrid& grid() const { return responseGrid; }

private:
    const ResponseGrid& responseGrid;
    std::array<std::array<tonestack::ComponentValues, Channel::count>, tonestack::modelCount> values {};
    std::array<std::array<CoefficientList, Channel::count>, tonestack::modelCount> lists;
    std::array<Magnitudes, Channel::count> displayArrays;
    std::array<Magnitudes, Channel::count> peqCopy;
};

} // namespace calyra
