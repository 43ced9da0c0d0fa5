/*
 * Computes both sample libraries from byte indexes alone, without clock or random numbers, and
 * stores them under the paths LibraryFiles reads from. The sizes come from LibraryFiles too, so
 * the files are long enough for its readers. The folder is made first, then the prototypes are
 * written, then the factory presets; the first failure ends the work.
 */
#include "update/LibrarySamples.h"

#include "device/PresetImageLayout.h"
#include "files/FileHandle.h"
#include "platform/FileAccess.h"
#include "update/LibraryFiles.h"

#include <cstdio>
#include <string>
#include <system_error>

namespace calyra {

namespace {

using Layout = PresetImageLayout;

bool writeWhole(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    FileHandle file(platform::openFile(path, "wb"));
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // Buffered bytes may reach the disk only at the close, so its result counts as well. release()
    // gives up the handle's ownership first, or the file would be closed twice.
    return std::fclose(file.release()) == 0 && written;
}

} // namespace

std::vector<std::uint8_t> LibrarySamples::prototypes()
{
    std::vector<std::uint8_t> bytes(LibraryFiles::protosetSizeBytes);
    // Adding the page number keeps the pages apart: 256 * 37 is a multiple of 256, so without it
    // each page would repeat the first. Byte 0 is 0, byte 256 is 1.
    for (std::size_t index = 0; index < bytes.size(); ++index)
        bytes[index] = static_cast<std::uint8_t>((index * 37 + index / 256) & 0xFF);
    return bytes;
}

std::vector<std::uint8_t> LibrarySamples::factoryPresets()
{
    std::vector<std::uint8_t> bytes(LibraryFiles::factorysetSizeBytes, 0);
    for (int preset = 0; preset < Layout::presetCount; ++preset) {
        const std::size_t place = Layout::position(preset);
        for (std::size_t index = 0; index < Layout::blockSize; ++index)
            bytes[Layout::slotOffset(preset) + index] = static_cast<std::uint8_t>((place * 11 + index * 3) & 0xFF);
        // The place counts from 0 and the title from 1, in two digits: place 8 gives "FACTORY 09",
        // place 9 "FACTORY 10".
        std::string title = "FACTORY " + std::to_string((place + 1) / 10) + std::to_string((place + 1) % 10);
        // Fills the title with blanks, or cuts it, to exactly the width the loop below copies.
        title.resize(Layout::titleSlotSize, ' ');
        for (std::size_t index = 0; index < Layout::titleSlotSize; ++index)
            bytes[Layout::titleSlotOffset(preset) + index] = static_cast<std::uint8_t>(title[index]);
    }
    return bytes;
}

bool LibrarySamples::write(const std::filesystem::path& binFolder)
{
    std::error_code error;
    std::filesystem::create_directories(binFolder, error);
    if (error)
        return false;
    return writeWhole(LibraryFiles::protosetPath(binFolder), prototypes())
        && writeWhole(LibraryFiles::factorysetPath(binFolder), factoryPresets());
}

} // namespace calyra
