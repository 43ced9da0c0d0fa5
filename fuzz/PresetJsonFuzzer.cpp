// Feeds arbitrary text to the reader of a preset's JSON form. Nothing may
// crash or throw; a refusal is a bad file; a preset it accepts is written
// as JSON that reads back to the same record, title and name, and that JSON
// is written again unchanged.
//
//   fuzz_preset_json -max_len=20000 -max_total_time=60 corpus/fuzz_preset_json

#include "fuzz/FuzzCheck.h"
#include "presets/PresetJson.h"

#include <string>

using calyra::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const calyra::PresetJson::ReadResult read = calyra::PresetJson::decode(text);
    if (!read.outcome.succeeded()) {
        require(read.outcome.statusNow() == calyra::Status::badFile);
        require(!read.outcome.context().empty());
        return 0;
    }
    const std::string written = calyra::PresetJson::encode(read.preset);
    const calyra::PresetJson::ReadResult again = calyra::PresetJson::decode(written);
    require(again.outcome.succeeded());
    require(again.preset.record == read.preset.record);
    require(again.preset.title == read.preset.title);
    require(again.preset.name == read.preset.name);
    require(calyra::PresetJson::encode(again.preset) == written);
    return 0;
}
