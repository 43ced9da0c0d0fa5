#pragma once

namespace calyra {

// The travel of one band knob: a range, a step and a skew. The knob maps its
// position p (0..1 along its travel) to value = min + (max − min)·p^(1/skew);
// the model only snaps values to the range's steps. Pure functions: the
// editor turns a range into whatever its knob takes.
class KnobRange {
public:
    // The top of the gain bytes (+15 dB, 0.2 dB a step) and of the Q bytes.
    static constexpr int maxGainByte = 150;
    static constexpr int maxQByte = 81;

    constexpr KnobRange(double minimumValue, double maximumValue, double stepInterval, double skewFactor) noexcept
        : minimum(minimumValue)
        , maximum(maximumValue)
        , interval(stepInterval)
        , skew(skewFactor)
    {
    }

    // 20..20000 Hz in steps of 1, skew 0.2 (the single-precision 0.2), so the
    // middle of the travel stands near 644 Hz.
    static KnobRange frequencyRange() noexcept;
    // 0..100 in steps of 1, unskewed: the simple-EQ knobs.
    static KnobRange simpleRange() noexcept;
    // 0..maxByte in steps of 1, unskewed: gain and Q bytes.
    static KnobRange byteRange(double maxByte) noexcept;

    // The value limited to the range and snapped to the nearest step.
    double snap(double value) const noexcept;

    bool operator==(const KnobRange& other) const noexcept
    {
        return minimum == other.minimum && maximum == other.maximum && interval == other.interval && skew == other.skew;
    }
    bool operator!=(const KnobRange& other) const noexcept { return !(*this == other); }

    double minimum;
    double maximum;
    double interval;
    double skew;
};

} // namespace calyra
