#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace calyra {

class DisplayCanvas;

// The pedal's display bitmap library: 74 grayscale bitmaps that the program
// draws itself and sends as one image.
//
// A source bitmap holds two bytes per pixel (luminance, alpha). The image
// packs each pair of pixels, that is each group of 4 source bytes s0..s3,
// into one byte (s2 >> 4) | (s0 & 0xF0): two 4-bit pixels, the first in the
// high nibble. The bitmaps lie back to back in the order of the table below.
//
//   index  bitmap                           pixels    source    image  image offset
//   0      footswitch LED                   10 x 9       180       45        0
//   1      boost badge                      36 x 14     1008      252       45
//   2      preset digit sheet (2 x 5 cells) 60 x 32     3840      960      297
//   3      status bar                      128 x 32     8192     2048     1257
//   4      EQ mode badge                    64 x 32     4096     1024     3305
//   5      page arrow                        6 x 7        84       21     4329
//   6      title strip                      66 x 14     1848      462     4350
//   7      level meter                      72 x 24     3456      864     4812
//   8      start screen                    128 x 64    16384     4096     5676
//   9      update screen                   128 x 64    16384     4096     9772
//   10-73  preset screens 1 to 64          128 x 64    16384     4096    13868 + 4096 (n - 10)
//
// In all: 1104048 source bytes, 276012 image bytes; the last bitmap's image
// starts at 271916.
class DisplayBitmaps {
public:
    // One bitmap of the table above. Only the library makes them, from its
    // own table, so each has pixels and its place among the others.
    class Entry {
    public:
        constexpr const char* name() const noexcept { return bitmapName; }
        constexpr int widthPixels() const noexcept { return width; }
        constexpr int heightPixels() const noexcept { return height; }
        constexpr std::size_t sourceSizeBytes() const noexcept { return pixelCount() * 2; }
        constexpr std::size_t imageSizeBytes() const noexcept { return pixelCount() / 2; }
        // Where its image begins in the library image.
        constexpr std::size_t imageOffsetBytes() const noexcept { return offsetBytes; }

    private:
        friend class DisplayBitmaps;

        constexpr Entry() = default;
        constexpr Entry(
            int placeInLibrary, const char* nameOfBitmap, int widthPixelsOfBitmap, int heightPixelsOfBitmap) noexcept
            : place(placeInLibrary)
            , bitmapName(nameOfBitmap)
            , width(widthPixelsOfBitmap)
            , height(heightPixelsOfBitmap)
        {
        }
        constexpr std::size_t pixelCount() const noexcept
        {
            return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        }

        int place = 0;
        const char* bitmapName = "";
        int width = 0;
        int height = 0;
        std::size_t offsetBytes = 0;
    };

    static constexpr int count = 74;
    static constexpr std::size_t sourceSizeBytes = 1104048;
    static constexpr std::size_t imageSizeBytes = 276012;

    static const std::array<Entry, count>& table();

    // Draws a bitmap of the table and returns its source bytes.
    static std::vector<std::uint8_t> sourceBytes(const Entry& bitmap);

    // The library image of all 74 bitmaps, 276012 bytes.
    static std::vector<std::uint8_t> buildImage();

    // Packs `sourceSize` source bytes (a multiple of 4) into sourceSize / 4
    // image bytes.
    static void pack(const std::uint8_t* source, std::size_t sourceSize, std::uint8_t* image);

private:
    static constexpr std::array<Entry, count> makeTable();
    static void draw(const Entry& bitmap, DisplayCanvas& canvas);
};

} // namespace calyra
