// Feeds arbitrary bytes to the local preset list reader: the first half as
// the list file, the second half as a preset file that the list names on its
// last line. Nothing may crash, and what the reader keeps must hold to its
// own limits.
//
//   fuzz_local_preset_list -max_len=600 -max_total_time=60 corpus/fuzz_local_preset_list

#include "fuzz/FuzzCheck.h"
#include "presets/LocalPresetLibrary.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using calyra::fuzz::require;

std::filesystem::path scratch(const char* name)
{
    return std::filesystem::temp_directory_path() / ("calyra-fuzz-" + std::to_string(::getpid()) + "-" + name);
}

void writeWhole(const std::filesystem::path& path, const std::string& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    require(file != nullptr);
    require(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
    std::fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path listFile = scratch("presets.lst");
    static const std::filesystem::path presetFile = scratch("preset.qpr");

    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string list = input.substr(0, size / 2);
    writeWhole(presetFile, input.substr(size / 2));
    writeWhole(listFile, list + "\n" + presetFile.string() + "\n");

    const calyra::LocalPresetScan scan = calyra::LocalPresetLibrary(listFile, scratch("stored")).scan();
    for (const calyra::LocalPresetEntry& entry : scan.entries) {
        require(!entry.name.empty());
        require(entry.name.size() <= calyra::LocalPresetFile::maxNameBytes);
    }
    return 0;
}
