// Feeds arbitrary bytes to the local preset file's decoder. Nothing may
// crash; a file it accepts has a name the list can show and is written back
// byte for byte.
//
//   fuzz_local_preset_file -max_len=300 -max_total_time=60 corpus/fuzz_local_preset_file

#include "fuzz/FuzzCheck.h"
#include "presets/LocalPresetFile.h"

#include <vector>

using calyra::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    const calyra::Expected<calyra::LocalPreset> read = calyra::LocalPresetFile::decode(bytes);
    if (!read.outcome().succeeded()) {
        require(read.outcome().statusNow() == calyra::Status::badFile);
        return 0;
    }
    require(size <= calyra::LocalPresetFile::maxFileSize);
    require(calyra::LocalPresetFile::checkName(read->name).succeeded());
    require(calyra::LocalPresetFile::encode(read.value()) == bytes);
    return 0;
}
