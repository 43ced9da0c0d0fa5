#include "cli/CliApp.h"

#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/ExitCode.h"
#include "cli/commands/BackupCommand.h"
#include "cli/commands/InfoCommand.h"
#include "cli/commands/LibraryCommand.h"
#include "cli/commands/PackageInfoCommand.h"
#include "cli/commands/PresetsCommand.h"
#include "cli/commands/ResponseCommand.h"
#include "cli/commands/RestoreCommand.h"
#include "cli/commands/UpdateCommand.h"

#include <exception>
#include <filesystem>
#include <map>
#include <utility>

namespace calyra {

namespace {

constexpr const char* usage
    = "usage: calyra-cli [--simulate] [--trace FILE] [--sim-fault F]... COMMAND [ARGUMENTS]\n"
      "\n"
      "commands:\n"
      "  info                      serial number, firmware version and mode of the pedal\n"
      "  presets                   the titles of the pedal's 64 presets\n"
      "  backup [FILE]             all presets into FILE, or a dated file in the preset folder\n"
      "  restore FILE              the presets of a backup file back into the pedal\n"
      "  package-info FILE         what a firmware package (.fdt) holds\n"
      "  update FILE               update the pedal's firmware from a package\n"
      "  library-update            display bitmaps, EQ prototypes and factory data from ./bin\n"
      "  factory-reset             the factory presets from ./bin into the pedal\n"
      "  response RECORD_FILE [--eq parametric|simple|vintage|combined] [--coefficients]\n"
      "                            the EQ response of a 116-byte preset record, as CSV\n"
      "  help                      this text\n"
      "\n"
      "options:\n"
      "  --simulate                talk to the simulated pedal (also CALYRA_PEDAL=sim)\n"
      "  --trace FILE              write every report exchanged with the pedal to FILE\n"
      "  --sim-fault F             make the simulated pedal misbehave: crc:N status:N timeout@K\n"
      "                            short-write@K short-reply@K open-refused\n";

struct DeviceCommand {
    std::pair<std::size_t, std::size_t> argumentCount;
    int (*run)(CliSession& session, const std::vector<std::string>& arguments, std::FILE* out);
};

const std::map<std::string, DeviceCommand>& deviceCommands()
{
    static const std::map<std::string, DeviceCommand> commands = {
        { "info", { { 0, 0 }, [](CliSession& session, const auto&, std::FILE* out) { return InfoCommand::run(session, out); } } },
        { "presets", { { 0, 0 }, [](CliSession& session, const auto&, std::FILE* out) { return PresetsCommand::run(session, out); } } },
        { "backup", { { 0, 1 }, BackupCommand::run } },
        { "restore", { { 1, 1 }, [](CliSession& session, const auto& arguments, std::FILE*) { return RestoreCommand::run(session, arguments.front()); } } },
        { "update", { { 1, 1 }, [](CliSession& session, const auto& arguments, std::FILE* out) { return UpdateCommand::run(session, arguments.front(), out); } } },
        { "library-update", { { 0, 0 }, [](CliSession& session, const auto&, std::FILE*) { return LibraryCommand::runLibraryUpdate(session); } } },
        { "factory-reset", { { 0, 0 }, [](CliSession& session, const auto&, std::FILE*) { return LibraryCommand::runFactoryReset(session); } } },
    };
    return commands;
}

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
    if (options.command == "package-info")
        return options.arguments.size() == 1 ? PackageInfoCommand::run(options.arguments.front(), out)
                                             : badUsage("package-info takes one FILE");
    return runDeviceCommand(options, out);
}

int CliApp::runDeviceCommand(const CliOptions& options, std::FILE* out)
{
    std::string badWord;
    auto faults = FaultPlan::parse(options.faultWords, badWord);
    if (!faults)
        return badUsage("unknown fault " + badWord);
    const auto command = deviceCommands().find(options.command);
    if (command == deviceCommands().end())
        return badUsage("unknown command " + options.command);
    const auto [fewestArguments, mostArguments] = command->second.argumentCount;
    if (options.arguments.size() < fewestArguments || options.arguments.size() > mostArguments)
        return badUsage("wrong number of arguments for " + options.command);

    std::error_code ignored;
    if (!options.traceFile.empty() && std::filesystem::symlink_status(options.traceFile, ignored).type()
            != std::filesystem::file_type::not_found)
        return badUsage("the trace file " + options.traceFile + " exists; --trace never replaces a file");

    try {
        CliSession session(options, std::move(*faults));
        return command->second.run(session, options.arguments, out);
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
