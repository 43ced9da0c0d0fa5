#pragma once

#include "device/PresetImageLayout.h"
#include "result/Expected.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace calyra {

// The two library files shipped in the "bin" folder: the EQ prototype
// library (2816 bytes, eleven pages of 256) and the factory presets
// (9216 bytes, laid out like the body of a backup). Only that many bytes are
// read; a shorter file is refused rather than padded.
class LibraryFiles {
public:
    static constexpr char folderName[] = "bin";
    static constexpr char protosetName[] = "vlmr_protoset.bin";
    static constexpr char factorysetName[] = "vlmr_factoryset.bin";
    static constexpr std::size_t protosetSizeBytes = 2816;
    static constexpr std::size_t factorysetSizeBytes = PresetImageLayout::slotImageSize;

    // "bin" under the working directory.
    static std::filesystem::path defaultFolder();
    static std::filesystem::path protosetPath(const std::filesystem::path& binFolder);
    static std::filesystem::path factorysetPath(const std::filesystem::path& binFolder);

    // Both files present, regular, readable and long enough: what the library
    // update needs before it sends the pedal anything. A bad file is a
    // badFile outcome naming the file and what is wrong with it.
    static Outcome checkBoth(const std::filesystem::path& binFolder);
    static Outcome checkFactoryPresets(const std::filesystem::path& binFolder);

    // The library's bytes, or a badFile outcome naming the file: unreadable
    // (missing, no regular file, or refused by the system) with the system's
    // reason, or cut short.
    static Expected<std::vector<std::uint8_t>> readPrototypes(const std::filesystem::path& binFolder);
    static Expected<std::vector<std::uint8_t>> readFactoryPresets(const std::filesystem::path& binFolder);

private:
    static Expected<std::vector<std::uint8_t>> readLeading(const std::filesystem::path& path, std::size_t sizeBytes);
    static Outcome check(const std::filesystem::path& path, std::size_t sizeBytes);
};

} // namespace calyra
