/*
 * Converts frequencies and gains to plotter pixels and back. The constructor derives the plot area
 * from the plotter's size, and the handle conversions in both directions work within it.
 */
#include "editing/PlotMapping.h"

#include <algorithm>
#include <cmath>

namespace calyra {

namespace {

// log10 20 and log10 20000 − log10 20 (three decades), single precision as
// the plotters compute them.
const float log20 = std::log10(20.0f);
const float decades = std::log10(20000.0f) - std::log10(20.0f);

} // namespace

// A plotter smaller than a handle gets an area of 0, not a negative one, which keeps the clamps
// valid.
PlotMapping::PlotMapping(int widthPx, int heightPx) noexcept
    : w(widthPx)
    , h(heightPx)
    , pw(std::max(widthPx - handleSize, 0))
    , ph(std::max(heightPx - handleSize, 0))
{
}

int PlotMapping::clampHandleX(int x) const noexcept
{
    return std::clamp(x, 0, pw);
}

int PlotMapping::clampHandleY(int y) const noexcept
{
    return std::clamp(y, 0, ph);
}

int PlotMapping::handleX(double frequencyHz) const noexcept
{
    // Written as a negation so that NaN is caught along with zero and negatives.
    if (!(frequencyHz > 0.0))
        return 0;
    const float position = (std::log10(static_cast<float>(frequencyHz)) - log20) / decades * static_cast<float>(pw);
    // Limited before the cast, since converting a float beyond int's range is undefined.
    return clampHandleX(static_cast<int>(std::clamp(position, -1.0f, static_cast<float>(pw) + 1.0f)));
}

int PlotMapping::handleY(double gainByte) const noexcept
{
    // Pixels count downwards: with ph = 300, byte 150 gives 0 and byte 75 gives 150.
    const double position = gainByte * (0.0 - ph) / 150.0 + ph;
    return clampHandleY(static_cast<int>(std::clamp(position, -1.0, ph + 1.0)));
}

double PlotMapping::frequencyAtHandleX(int x) const noexcept
{
    // Avoids dividing by zero.
    if (pw == 0)
        return 20.0;
    return 20.0f * std::pow(1000.0f, static_cast<float>(x) / static_cast<float>(pw));
}

double PlotMapping::gainByteAtHandleY(int y) const noexcept
{
    if (ph == 0)
        return 75.0;
    return (static_cast<double>(y) - ph) * 150.0 / (0.0 - ph);
}

int PlotMapping::gridLineX(double frequencyHz) const noexcept
{
    if (!(frequencyHz > 0.0))
        return 0;
    return static_cast<int>(static_cast<float>(pw) * (std::log10(static_cast<float>(frequencyHz)) - log20) / decades);
}

int PlotMapping::gridLineY(double gainDb) const noexcept
{
    // Uses the full height: with h = 300, 0 dB lies at 150.
    return static_cast<int>(h - h * (gainDb + 15.0) / 30.0);
}

} // namespace calyra
