#pragma once

#include "eq/PresetRecord.h"

#include <string>

namespace calyra {

// What one undo step changed, in the words the undo and redo buttons show
// ("Undo: band 2 gain"): read off the record before and after the step, so
// that every edit is named however it was made.
class EditStepName {
public:
    // "band 2 gain", "band 2 frequency and gain", "band 3" (more of one
    // band), "band 1 type", "EQ mode", "channel link", "simple EQ model",
    // "simple EQ knob 1", "vintage mid frequency", "vintage low gain";
    // "2 changes" for things of several kinds; "edit" where none of these
    // changed.
    static std::string between(const PresetRecord& before, const PresetRecord& after);
};

} // namespace calyra
