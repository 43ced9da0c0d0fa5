/*
 * Builds the ranges of the band knobs and rounds values onto their steps.
 */
#include "editing/KnobRange.h"

#include <algorithm>
#include <cmath>

namespace calyra {

KnobRange KnobRange::frequencyRange() noexcept
{
    return { 20.0, 20000.0, 1.0, static_cast<double>(0.2f) };
}

KnobRange KnobRange::simpleRange() noexcept
{
    return { 0.0, 100.0, 1.0, 1.0 };
}

KnobRange KnobRange::byteRange(double maxByte) noexcept
{
    return { 0.0, maxByte, 1.0, 1.0 };
}

double KnobRange::snap(double value) const noexcept
{
    // std::clamp would let a NaN through.
    if (std::isnan(value))
        return minimum;
    // Steps count from the minimum and halves round up: from 20, 440.5 becomes 441.
    if (interval > 0.0)
        value = minimum + interval * std::floor((value - minimum) / interval + 0.5);
    return std::clamp(value, minimum, std::max(minimum, maximum));
}

} // namespace calyra
