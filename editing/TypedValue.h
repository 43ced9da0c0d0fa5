#pragma once

#include "editing/KnobRange.h"
#include "editing/ValueText.h"

#include <string>

namespace calyra {

// A value the user typed for a knob, read in the unit of what the knob
// stands for: "1.2k", "1.2 kHz" and "1200 Hz" are frequencies, "-3" and
// "+1.5 dB" gains, "0.7" and "Q 0.7" a Q, "55" a simple-EQ position. A
// value outside the knob's range is set to the nearest end, and said.
class TypedValue {
public:
    struct Reading {
        bool understood = false;
        // The knob's value (hertz, gain byte, Q byte or position), within its range.
        double knobValue = 0.0;
        bool clamped = false;
        // What the user is told: why the text was not understood, or that the
        // value was limited to the range. Empty when the value was taken as typed.
        std::string said;
    };

    static Reading read(const std::string& text, KnobUnit unit, const KnobRange& range);
};

} // namespace calyra
