#pragma once

#include "update/DisplayBitmaps.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace calyra {

// A small grayscale drawing surface for the pedal's display bitmaps: 16
// levels per pixel (0 black, 15 full), row by row.
class DisplayCanvas {
public:
    static constexpr int maxLevel = 15;
    // Glyph cell of the built-in font, before scaling.
    static constexpr int glyphWidth = 5;
    static constexpr int glyphHeight = 7;

    // A blank canvas the size of a bitmap of the library.
    explicit DisplayCanvas(const DisplayBitmaps::Entry& bitmap);

    int width() const noexcept { return widthPixels; }
    int height() const noexcept { return heightPixels; }

    // Pixels outside the canvas are ignored by every drawing call.
    void plot(int x, int y, int level);
    void fillRect(int x, int y, int w, int h, int level);
    void frame(int x, int y, int w, int h, int level);
    void horizontalGradient(int x, int y, int w, int h, int fromLevel, int toLevel);
    void verticalGradient(int x, int y, int w, int h, int fromLevel, int toLevel);
    void disc(int centreX, int centreY, int radius, int level);
    // Digits, capitals, space, '-', '.' and '%'; other characters stay blank.
    void text(int x, int y, const std::string& characters, int level, int scale = 1);
    static int textWidth(const std::string& characters, int scale = 1);

    // The source form of the bitmap: two bytes per pixel, the luminance
    // (level · 17) and an opaque alpha (0xFF).
    std::vector<std::uint8_t> sourceBytes() const;

private:
    void glyph(int x, int y, char character, int level, int scale);

    int widthPixels;
    int heightPixels;
    std::vector<std::uint8_t> levels;
};

} // namespace calyra
