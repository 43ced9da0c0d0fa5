/*
 * Chooses a view scale that fits the user area and moves the window inside it, handling width and
 * height separately with the same helpers. It keeps no state.
 */
#include "window/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace calyra {

namespace {

// A scale that fits exactly must not lose a step to rounding.
constexpr double stepTolerance = 1e-9;

double fittingScale(int viewPx, int framePx, int areaPx) noexcept
{
    // An empty view fits at any scale, and this avoids dividing by zero.
    if (viewPx <= 0)
        return 1.0;
    return static_cast<double>(areaPx - framePx) / static_cast<double>(viewPx);
}

int keptWithin(int position, int length, int areaStart, int areaLength) noexcept
{
    // Also keeps std::clamp's upper bound from falling below its lower one, which would be
    // undefined.
    if (length >= areaLength)
        return areaStart;
    return std::clamp(position, areaStart, areaStart + areaLength - length);
}

} // namespace

double WindowFit::viewScale(
    int viewWidthPx, int viewHeightPx, int frameWidthPx, int frameHeightPx, const ScreenArea& userArea) noexcept
{
    const double fitting = std::min(fittingScale(viewWidthPx, frameWidthPx, userArea.width),
        fittingScale(viewHeightPx, frameHeightPx, userArea.height));
    if (fitting >= 1.0)
        return 1.0;
    // Rounds down so the view still fits: 0.83 is 16.6 steps, giving 16 steps or 0.8.
    const double stepped = std::floor(fitting / viewScaleStep + stepTolerance) * viewScaleStep;
    return std::max(stepped, smallestViewScale);
}

int WindowFit::scaledPx(int viewPx, double scale) noexcept
{
    return static_cast<int>(std::lround(static_cast<double>(viewPx) * scale));
}

ScreenArea WindowFit::keptInside(const ScreenArea& window, const ScreenArea& userArea) noexcept
{
    return { keptWithin(window.x, window.width, userArea.x, userArea.width),
        keptWithin(window.y, window.height, userArea.y, userArea.height), window.width, window.height };
}

} // namespace calyra
