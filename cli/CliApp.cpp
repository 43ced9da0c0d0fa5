#include "CliApp.h"

#include "CliOptions.h"
#include "CliSession.h"
#include "ExitCode.h"
#include "InfoCommand.h"
#include "PresetsCommand.h"
#include "ResponseCommand.h"

#include <exception>

namespace calyra {

namespace {

constexpr const char* usage
    = "usage: calyra-cli [--simulate] [--trace FILE] [--sim-fault F]... COMMAND [ARGUMENTS]\n"
      "\n"
      "commands:\n"
      "  info                      serial number, firmware version and mode of the pedal\n"
      "  presets                   the titles of the pedal's 64 presets\n"
      "  response RECORD_FILE [--eq parametric|simple|vintage|combined] [--coefficients]\n"
      "                            the EQ response of a 116-byte preset record, as CSV\n"
      "  help                      this text\n"
      "\n"
      "options:\n"
      "  --simulate                talk to the simulated pedal (also CALYRA_PEDAL=sim)\n"
      "  --trace FILE              write every report exchanged with the pedal to FILE\n"
      "  --sim-fault F             make the simulated pedal misbehave: crc:N status:N timeout@K\n"
      "                            short-write@K short-reply@K open-refused\n";

} // namespace

int CliApp::run(const std::vector<std::string>& words, std::FILE* out)
{
    CliOptions options;
    std::string error;
    if (!CliOptions::parse(words, options, error))
        return badUsage(error);
    if (options.command == "help") {
        std::fputs(usage, out);
        return exitSuccess;
    }
    if (options.command == "response")
        return ResponseCommand::run(options.arguments, out, stderr);
    return runDeviceCommand(options, out);
}

int CliApp::runDeviceCommand(const CliOptions& options, std::FILE* out)
{
    std::string badWord;
    auto faults = FaultPlan::parse(options.faultWords, badWord);
    if (!faults)
        return badUsage("unknown fault " + badWord);
    if (options.command != "info" && options.command != "presets")
        return badUsage("unknown command " + options.command);
    if (!options.arguments.empty())
        return badUsage(options.command + " takes no arguments");

    try {
        CliSession session(options, std::move(*faults));
        if (options.command == "info")
            return InfoCommand::run(session, out);
        return PresetsCommand::run(session, out);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "calyra-cli: %s\n", failure.what());
        return exitFileError;
    }
}

int CliApp::badUsage(const std::string& error)
{
    std::fprintf(stderr, "calyra-cli: %s (calyra-cli help lists the commands)\n", error.c_str());
    return exitUsage;
}

} // namespace calyra
