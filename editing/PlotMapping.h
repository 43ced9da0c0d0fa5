#pragma once

#include <cstdint>

namespace calyra {

// Where things sit in an EQ plotter of W x H pixels. The plot area starts at
// (9, 9) and is PW = max(W − 18, 0) by PH = max(H − 18, 0) pixels; a band
// handle is an 18 x 18 circle whose top-left corner ranges over
// [0, PW] x [0, PH], so its centre sweeps the plot area. Horizontally the
// handles span 20 Hz .. 20000 Hz on a log scale, vertically gain byte 0
// (−15 dB, bottom) .. 150 (+15 dB, top).
class PlotMapping {
public:
    static constexpr int handleSize = 18;
    static constexpr int margin = 9;

    PlotMapping(int widthPx, int heightPx) noexcept;

    int width() const noexcept { return w; }
    int height() const noexcept { return h; }
    int plotWidth() const noexcept { return pw; }
    int plotHeight() const noexcept { return ph; }

    // Top-left corner of the handle of a band at `frequencyHz` / `gainByte`,
    // truncated to whole pixels.
    int handleX(double frequencyHz) const noexcept;
    int handleY(double gainByte) const noexcept;

    // A handle position limited to the area a handle may be dragged over.
    int clampHandleX(int x) const noexcept;
    int clampHandleY(int y) const noexcept;

    // What the band knobs take from a handle at (x, y): 20·1000^(x/PW) Hz and
    // 150·(1 − y/PH), both as the knob receives them (not yet snapped).
    double frequencyAtHandleX(int x) const noexcept;
    double gainByteAtHandleY(int y) const noexcept;

    // The grid lines of the plotters: a vertical line at `frequencyHz` and a
    // horizontal line at `gainDb` (these carry no 9-pixel margin).
    int gridLineX(double frequencyHz) const noexcept;
    int gridLineY(double gainDb) const noexcept;

private:
    int w;
    int h;
    int pw;
    int ph;
};

} // namespace calyra
