#include "presets/BackupImage.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace calyra {

namespace {

void checkPreset(int preset)
{
    if (preset < 0 || preset >= BackupLayout::presetCount)
        throw std::out_of_range("preset index outside 0..63");
}

} // namespace

BackupImage::BackupImage()
{
    std::memcpy(image.data(), BackupLayout::magic, BackupLayout::magicSize);
    const auto titles = image.begin() + BackupLayout::fileOffset(BackupLayout::titleSlotsOffset);
    std::fill(titles, image.end(), BackupLayout::titlePadding);
}

BackupImage BackupImage::fromBody(const BackupBody& body)
{
    BackupImage result;
    for (int preset = 0; preset < BackupLayout::presetCount; ++preset) {
        result.setHalf(preset, 0, body.data() + BackupLayout::halfOffset(preset, 0));
        result.setHalf(preset, 1, body.data() + BackupLayout::halfOffset(preset, 1));
        result.setTitle(preset, body.data() + BackupLayout::titleSlotOffset(preset));
    }
    return result;
}

void BackupImage::setHalf(int preset, int half, const std::uint8_t* bytes58)
{
    checkPreset(preset);
    if (half != 0 && half != 1)
        throw std::out_of_range("preset half other than 0 or 1");
    const std::size_t offset = BackupLayout::fileOffset(BackupLayout::halfOffset(preset, half));
    std::memcpy(image.data() + offset, bytes58, BackupLayout::halfSize);
}

void BackupImage::setTitle(int preset, const std::uint8_t* bytes14)
{
    checkPreset(preset);
    const std::size_t offset = BackupLayout::fileOffset(BackupLayout::titleSlotOffset(preset));
    std::memcpy(image.data() + offset, bytes14, BackupLayout::titleSize);
}

} // namespace calyra
