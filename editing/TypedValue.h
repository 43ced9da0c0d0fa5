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

    // A band typed as its read-out shows it, whole or in part: "1.2k -3 dB
    // Q 0.7", "1200 Hz", "-3", "0.7". Each value is told by its unit or its
    // form: Hz or k a frequency, dB or a sign a gain, a leading Q a Q; a bare
    // number from 20 up a frequency, below 20 a Q.
    struct BandReading {
        bool understood = false;
        Reading frequency; // knob value in hertz, when typed
        Reading gain;      // gain byte, when typed
        Reading q;         // Q byte, when typed
        std::string said;  // every value's words, and what was not understood
    };
    static BandReading readBand(const std::string& text);
};

} // namespace calyra
