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

double KnobRange::proportionToValue(double proportion) const noexcept
{
    proportion = std::clamp(proportion, 0.0, 1.0);
    if (skew != 1.0 && proportion > 0.0)
        proportion = std::exp(std::log(proportion) / skew);
    return minimum + (maximum - minimum) * proportion;
}

double KnobRange::valueToProportion(double value) const noexcept
{
    if (maximum <= minimum)
        return 0.0;
    const double proportion = std::clamp((value - minimum) / (maximum - minimum), 0.0, 1.0);
    return skew == 1.0 ? proportion : std::pow(proportion, skew);
}

double KnobRange::snap(double value) const noexcept
{
    if (std::isnan(value))
        return minimum;
    if (interval > 0.0)
        value = minimum + interval * std::floor((value - minimum) / interval + 0.5);
    return std::clamp(value, minimum, std::max(minimum, maximum));
}

} // namespace calyra
