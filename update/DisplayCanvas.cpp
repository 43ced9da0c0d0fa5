/*
 * Draws shapes and text as gray levels, one byte per pixel, and turns them into luminance and
 * alpha pairs at the end. Every shape comes down to plot, the one place that changes a level after
 * construction, so clipping and clamping are done there once for all of them. Text takes the path
 * from glyph through fillRect to plot. Nothing is blended with what is already there: a later call
 * overwrites an earlier one, so backgrounds must be drawn before what lies on them.
 */
#include "update/DisplayCanvas.h"

#include <algorithm>
#include <array>

namespace calyra {

namespace {

struct Glyph {
    char character;
    // Seven rows, the leftmost pixel in bit 4.
    std::array<std::uint8_t, DisplayCanvas::glyphHeight> rows;
};

// In each row value 0x10 is the leftmost pixel alone and 0x1F all five. A character without an
// entry, such as the space, draws nothing.
constexpr Glyph font[] = {
    { '0', { 0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E } },
    { '1', { 0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E } },
    { '2', { 0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F } },
    { '3', { 0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E } },
    { '4', { 0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02 } },
    { '5', { 0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E } },
    { '6', { 0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E } },
    { '7', { 0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08 } },
    { '8', { 0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E } },
    { '9', { 0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C } },
    { 'A', { 0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11 } },
    { 'B', { 0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E } },
    { 'D', { 0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C } },
    { 'E', { 0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F } },
    { 'G', { 0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F } },
    { 'I', { 0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E } },
    { 'L', { 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F } },
    { 'M', { 0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11 } },
    { 'N', { 0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11 } },
    { 'O', { 0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E } },
    { 'P', { 0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10 } },
    { 'Q', { 0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D } },
    { 'R', { 0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11 } },
    { 'S', { 0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E } },
    { 'T', { 0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04 } },
    { 'U', { 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E } },
    { 'V', { 0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04 } },
    { '-', { 0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00 } },
    { '.', { 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C } },
    { '%', { 0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03 } },
};

// A linear search; null tells glyph to leave the cell blank.
const Glyph* findGlyph(char character)
{
    for (const Glyph& candidate : font)
        if (candidate.character == character)
            return &candidate;
    return nullptr;
}

int clampLevel(int level)
{
    return std::clamp(level, 0, DisplayCanvas::maxLevel);
}

// Evenly spread levels from `from` at step 0 to `to` at step `steps - 1`.
int blend(int from, int to, int step, int steps)
{
    // A single step would divide by zero, hence the guard. Multiplying before dividing keeps the
    // ramp exact at both ends: 0 to 15 in 4 steps gives 0, 5, 10, 15.
    return steps <= 1 ? from : from + (to - from) * step / (steps - 1);
}

// A pixel's place in the level list; callers have checked that it is on the canvas.
std::size_t pixelIndex(int x, int y, int widthPixels)
{
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(widthPixels) + static_cast<std::size_t>(x);
}

} // namespace

// The source form has two bytes per pixel, so half its size is one level per pixel: 180 / 2 = 90
// for a 10 x 9 bitmap. pixelIndex relies on this matching width times height.
DisplayCanvas::DisplayCanvas(const DisplayBitmaps::Entry& bitmap)
    : widthPixels(bitmap.widthPixels())
    , heightPixels(bitmap.heightPixels())
    , levels(bitmap.sourceSizeBytes() / 2, 0)
{
}

void DisplayCanvas::plot(int x, int y, int level)
{
    // Must come before pixelIndex: an x equal to the width would otherwise land on the first pixel
    // of the next row.
    if (x < 0 || y < 0 || x >= widthPixels || y >= heightPixels)
        return;
    // The clamp keeps levels within 0..15, so that sourceBytes can multiply by 17 without leaving
    // a byte.
    levels[pixelIndex(x, y, widthPixels)] = static_cast<std::uint8_t>(clampLevel(level));
}

// A width or height of zero or less draws nothing.
void DisplayCanvas::fillRect(int x, int y, int w, int h, int level)
{
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column)
            plot(column, row, level);
}

void DisplayCanvas::frame(int x, int y, int w, int h, int level)
{
    // The edges lie inside the w x h area and share their corners, which are simply written twice
    // with the same level.
    fillRect(x, y, w, 1, level);
    fillRect(x, y + h - 1, w, 1, level);
    fillRect(x, y, 1, h, level);
    fillRect(x + w - 1, y, 1, h, level);
}

void DisplayCanvas::horizontalGradient(int x, int y, int w, int h, int fromLevel, int toLevel)
{
    // The ramp is counted from the rectangle's own left edge, so a part outside the canvas still
    // uses up its share of the levels.
    for (int column = 0; column < w; ++column)
        fillRect(x + column, y, 1, h, blend(fromLevel, toLevel, column, w));
}

void DisplayCanvas::verticalGradient(int x, int y, int w, int h, int fromLevel, int toLevel)
{
    for (int row = 0; row < h; ++row)
        fillRect(x, y + row, w, 1, blend(fromLevel, toLevel, row, h));
}

void DisplayCanvas::disc(int centreX, int centreY, int radius, int level)
{
    // The disc spans 2 * radius + 1 pixels; radius 0 is a single pixel and radius 1 a plus of
    // five.
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (dx * dx + dy * dy <= radius * radius)
                plot(centreX + dx, centreY + dy, level);
}

void DisplayCanvas::text(int x, int y, const std::string& characters, int level, int scale)
{
    for (char character : characters) {
        glyph(x, y, character, level, scale);
        // Advances for characters without a glyph too, which is what makes a space and keeps the
        // text in step with textWidth.
        x += (glyphWidth + 1) * scale;
    }
}

int DisplayCanvas::textWidth(const std::string& characters, int scale)
{
    // Without this an empty text would measure -scale.
    if (characters.empty())
        return 0;
    // The gap after the last character is not counted: four characters at scale 1 take 4 * 6 - 1 =
    // 23 pixels.
    return static_cast<int>(characters.size()) * (glyphWidth + 1) * scale - scale;
}

void DisplayCanvas::glyph(int x, int y, char character, int level, int scale)
{
    const Glyph* found = findGlyph(character);
    if (found == nullptr)
        return;
    // Column 0 tests bit 4 and column 4 tests bit 0; each set bit becomes a square of scale x
    // scale pixels.
    for (int row = 0; row < glyphHeight; ++row)
        for (int column = 0; column < glyphWidth; ++column)
            if ((found->rows[static_cast<std::size_t>(row)] >> (glyphWidth - 1 - column)) & 1)
                fillRect(x + column * scale, y + row * scale, scale, scale, level);
}

std::vector<std::uint8_t> DisplayCanvas::sourceBytes() const
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(levels.size() * 2);
    for (std::uint8_t pixel : levels) {
        // Times 17 repeats the level in both nibbles, 9 becoming 0x99, so packing, which keeps the
        // high nibble, gets the exact level back.
        bytes.push_back(static_cast<std::uint8_t>(pixel * 17));
        bytes.push_back(0xFF);
    }
    return bytes;
}

} // namespace calyra
