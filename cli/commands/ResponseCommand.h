#pragma once

#include "result/ExitCode.h"

#include <cstdio>
#include <string>
#include <vector>

namespace calyra {

// calyra-cli response RECORD_FILE [--eq TYPE] [--coefficients]
//
// RECORD_FILE holds one 116-byte preset record. Prints the 600-point
// response of the chosen EQ as CSV (header "frequency_hz,left_db,right_db"),
// or with --coefficients one line per section:
// "<left|right> <band1..band5|model0..model6|low|mid|high> <values...>".
class ResponseCommand {
public:
    static constexpr int exitOk = exitSuccess;
    static constexpr int exitUsage = calyra::exitUsage;
    static constexpr int exitInput = exitFileError; // missing or unreadable file, wrong length

    // `arguments` excludes the program name and the word "response";
    // `usageLine` is what a refusal of the words quotes (the command's
    // synopsis from the command table).
    static int run(
        const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err, const std::string& usageLine);
};

} // namespace calyra
