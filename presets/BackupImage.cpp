/*
 * Assembles a backup file in memory, starting from an image that is already valid and overwriting
 * the preset halves and titles in place. Both setters check their indexes before they compute an
 * offset, and fromBody fills a whole image through them. Because they copy only the meaningful
 * bytes, the filler between them keeps the values the constructor gave it.
 */
#include "presets/BackupImage.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace calyra {

namespace {

Outcome checkPreset(int preset)
{
    if (preset < 0 || preset >= BackupLayout::presetCount)
        return Outcome::failure(Status::refused,
            "preset index " + std::to_string(preset) + " outside 0.." + std::to_string(BackupLayout::presetCount - 1));
    return Outcome::success();
}

} // namespace

BackupImage::BackupImage()
{
    std::memcpy(image.data(), BackupLayout::magic, BackupLayout::magicSize);
    // The title slots are the last part of the file, so filling to the end covers them all,
    // including the two bytes after each title.
    const auto titles = image.begin() + BackupLayout::fileOffset(BackupLayout::titleSlotsOffset);
    std::fill(titles, image.end(), BackupLayout::titlePadding);
}

BackupImage BackupImage::fromBody(const BackupBody& body)
{
    BackupImage result;
    // Every preset and half of a body lies in range: nothing here is refused.
    for (int preset = 0; preset < BackupLayout::presetCount; ++preset) {
        result.setHalf(preset, 0, body.data() + BackupLayout::halfOffset(preset, 0));
        result.setHalf(preset, 1, body.data() + BackupLayout::halfOffset(preset, 1));
        result.setTitle(preset, body.data() + BackupLayout::titleSlotOffset(preset));
    }
    return result;
}

Outcome BackupImage::setHalf(int preset, int half, const std::uint8_t* bytes58)
{
    if (const Outcome inRange = checkPreset(preset); !inRange.succeeded())
        return inRange;
    if (half != 0 && half != 1)
        return Outcome::failure(Status::refused, "preset half " + std::to_string(half) + " other than 0 or 1");
    // Preset 1, half 1 starts at 128 + 58 = 186 in the body, and at 197 in the file after the 11
    // magic bytes. The caller must supply 58 readable bytes.
    const std::size_t offset = BackupLayout::fileOffset(BackupLayout::halfOffset(preset, half));
    std::memcpy(image.data() + offset, bytes58, BackupLayout::halfSize);
    return Outcome::success();
}

Outcome BackupImage::setTitle(int preset, const std::uint8_t* bytes14)
{
    if (const Outcome inRange = checkPreset(preset); !inRange.succeeded())
        return inRange;
    const std::size_t offset = BackupLayout::fileOffset(BackupLayout::titleSlotOffset(preset));
    std::memcpy(image.data() + offset, bytes14, BackupLayout::titleSize);
    return Outcome::success();
}

} // namespace calyra
