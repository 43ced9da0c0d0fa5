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
    const calyra::Expected<calyra::PresetJson::Preset> read = calyra::PresetJson::decode(text);
    if (!read.outcome().succeeded()) {
        require(read.outcome().statusNow() == calyra::Status::badFile);
        require(!read.outcome().context().empty());
        return 0;
    }
    const std::string written = calyra::PresetJson::encode(read.value());
    const calyra::Expected<calyra::PresetJson::Preset> again = calyra::PresetJson::decode(written);
    require(again.outcome().succeeded());
    require(again->record == read->record);
    require(again->title == read->title);
    require(again->name == read->name);
    require(calyra::PresetJson::encode(again.value()) == written);
    return 0;
}
