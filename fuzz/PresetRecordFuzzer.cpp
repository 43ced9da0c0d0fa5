// Feeds arbitrary bytes to the `response` command as its record file: every
// field of a preset record, however odd (undefined EQ modes, band types and
// models, extreme frequencies, gains and Q), must give curves or
// coefficients without a crash. Only a file of exactly one record is
// accepted.
//
//   fuzz_preset_record -max_len=117 -max_total_time=60 corpus/fuzz_preset_record

#include "cli/commands/ResponseCommand.h"
#include "eq/PresetRecord.h"
#include "fuzz/FuzzCheck.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

using calyra::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string recordFile
        = (std::filesystem::temp_directory_path() / ("calyra-fuzz-" + std::to_string(::getpid()) + ".rec")).string();
    static std::FILE* const discard = std::fopen("/dev/null", "w");
    require(discard != nullptr);

    std::FILE* file = std::fopen(recordFile.c_str(), "wb");
    require(file != nullptr);
    require(std::fwrite(data, 1, size, file) == size);
    std::fclose(file);

    for (const char* eq : { "combined", "parametric", "simple", "vintage" }) {
        for (const bool coefficients : { false, true }) {
            std::vector<std::string> arguments { recordFile, "--eq", eq };
            if (coefficients)
                arguments.emplace_back("--coefficients");
            const int result = calyra::ResponseCommand::run(arguments, discard, discard, "calyra-cli response");
            require(result
                == (size == calyra::PresetRecord::size ? calyra::ResponseCommand::exitOk
                                                       : calyra::ResponseCommand::exitInput));
        }
    }
    return 0;
}
