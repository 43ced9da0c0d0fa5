#pragma once

namespace calyra {

// A rectangle on the screen, in the desktop's pixels.
struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int right() const noexcept { return x + width; }
    int bottom() const noexcept { return y + height; }
    bool contains(const ScreenArea& other) const noexcept
    {
        return other.x >= x && other.y >= y && other.right() <= right() && other.bottom() <= bottom();
    }
    bool operator==(const ScreenArea& other) const noexcept
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

// How the window meets the display it is on: the scale its view is drawn at,
// so that the whole view and its title bar fit the display's user area (the
// screen without its panels and docks), and where the window goes so that
// none of it lies outside that area. No window code: the window asks these
// questions whenever its view changes size.
class WindowFit {
public:
    // The view is never drawn smaller than this; a display that small shows
    // what fits from the top-left corner on.
    static constexpr double smallestViewScale = 0.5;
    // Scales come in steps of 5 %, as plug-in editors offer them.
    static constexpr double viewScaleStep = 0.05;

    // The scale for a view of `viewWidthPx` x `viewHeightPx` whose window
    // adds `frameWidthPx` x `frameHeightPx` (title bar and border): 1 where
    // it fits, else the largest step that fits.
    static double viewScale(
        int viewWidthPx, int viewHeightPx, int frameWidthPx, int frameHeightPx, const ScreenArea& userArea) noexcept;

    // The view's size at `scale`, rounded to whole pixels.
    static int scaledPx(int viewPx, double scale) noexcept;

    // `window` moved as little as needed to lie inside `userArea`; one larger
    // than the area keeps its top-left corner at the area's, so its title bar
    // stays reachable.
    static ScreenArea keptInside(const ScreenArea& window, const ScreenArea& userArea) noexcept;
};

} // namespace calyra
