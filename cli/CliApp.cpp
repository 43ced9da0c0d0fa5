#include "cli/CliApp.h"

#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/CommandHelp.h"
#include "cli/commands/BackupCommand.h"
#include "cli/commands/DiffCommand.h"
#include "cli/commands/HistoryCommand.h"
#include "cli/commands/InfoCommand.h"
#include "cli/commands/LibraryCommand.h"
#include "cli/commands/PackageInfoCommand.h"
#include "cli/commands/PedalsCommand.h"
#include "cli/commands/PresetsCommand.h"
#include "cli/commands/ReadPresetCommand.h"
#include "cli/commands/RenameCommand.h"
#include "cli/commands/ResponseCommand.h"
#include "cli/commands/RestoreCommand.h"
#include "cli/commands/RestoreSwapCommand.h"
#include "cli/commands/SwapCommand.h"
#include "cli/commands/UpdateCommand.h"
#include "cli/commands/WritePresetCommand.h"
#include "filepedal/BackupFilePedal.h"
#include "files/RegularFile.h"
#include "product/BuildSettings.h"
#include "result/ExitCode.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iterator>
#include <map>
#include <utility>

namespace calyra {

namespace {

struct DeviceCommand {
    std::pair<std::size_t, std::size_t> argumentCount;
    int (*run)(CliSession& session, const CliOptions& options, std::FILE* out);
    // A one-line reason when the arguments cannot be right, looked at before
    // the pedal is opened; null for a command whose arguments need no check.
    std::string (*checkArguments)(const std::vector<std::string>& arguments) = nullptr;
    // Firmware update, library update and factory reset need the pedal itself.
    bool needsThePedalItself = false;
    // `info` and `pedals` show every pedal attached when none is named;
    // every other command talks to one and needs it named among several.
    bool showsEveryPedal = false;
    // Changes nothing, so it may read a backup file that another program is changing.
    bool onlyReads = false;
};

template <typename Command> DeviceCommand presetCommand(std::pair<std::size_t, std::size_t> argumentCount)
{
    return { argumentCount,
        [](CliSession& session, const CliOptions& options, std::FILE* out) {
            return Command::run(session, options.arguments, out);
        },
        Command::checkArguments };
}

const std::map<std::string, DeviceCommand>& deviceCommands()
{
    static const std::map<std::string, DeviceCommand> commands = {
        { "info",
            { { 0, 0 },
                [](CliSession& session, const auto& options, std::FILE* out) {
                    return InfoCommand::run(session, options.json, out);
                },
                nullptr, false, true } },
        { "pedals",
            { { 0, 0 },
                [](CliSession& session, const auto& options, std::FILE* out) {
                    return PedalsCommand::run(session, options.json, out);
                },
                nullptr, false, true } },
        { "presets",
            { { 0, 0 },
                [](CliSession& session, const auto& options, std::FILE* out) {
                    return PresetsCommand::run(session, options.json, out);
                } } },
        { "backup",
            { { 0, 1 },
                [](CliSession& session, const auto& options, std::FILE* out) {
                    return BackupCommand::run(session, options.arguments, out);
                } } },
        { "restore",
            { { 1, 1 },
                [](CliSession& session, const auto& options, std::FILE* out) {
                    return RestoreCommand::run(session, options.arguments.front(), out);
                } } },
        { "update",
            { { 1, 3 },
                [](CliSession& session, const auto& options, std::FILE* out) {
                    return UpdateCommand::run(session, options.arguments, out);
                },
                UpdateCommand::checkArguments, true } },
        { "library-update",
            { { 0, 0 },
                [](CliSession& session, const auto&, std::FILE* out) {
                    return LibraryCommand::runLibraryUpdate(session, out);
                },
                nullptr, true } },
        { "factory-reset",
            { { 0, 0 },
                [](CliSession& session, const auto&, std::FILE* out) {
                    return LibraryCommand::runFactoryReset(session, out);
                },
                nullptr, true } },
        { "history",
            { { 0, 0 },
                [](CliSession& session, const auto& options, std::FILE* out) {
                    return HistoryCommand::runHistory(session, options.json, out);
                },
                nullptr, false, false, true } },
        { "revert",
            { { 1, 1 },
                [](CliSession& session, const auto& options, std::FILE* out) {
                    return HistoryCommand::runRevert(session, options.arguments, out);
                },
                HistoryCommand::checkRevertArguments } },
        { "read-preset",
            { { 1, 2 },
                [](CliSession& session, const auto& options, std::FILE* out) {
                    return ReadPresetCommand::run(session, options.arguments, options.json, out);
                },
                ReadPresetCommand::checkArguments } },
        { "write-preset", presetCommand<WritePresetCommand>({ 2, 4 }) },
        { "rename", presetCommand<RenameCommand>({ 2, 2 }) },
        { "swap", presetCommand<SwapCommand>({ 2, 2 }) },
        { "restore-swap",
            { { 1, 1 },
                [](CliSession& session, const auto& options, std::FILE* out) {
                    return RestoreSwapCommand::run(session, options.arguments, out);
                } } },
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
    if (options.version) {
        std::fprintf(out, "calyra-cli %s\n", buildVersionText);
        return exitSuccess;
    }
    if (options.help || options.command == "help")
        return showHelp(options, out);
    if (const Outcome file = checkFileArgument(options); !file.succeeded()) {
        std::fprintf(stderr, "calyra-cli: %s\n", file.context().c_str());
        return exitCodeFor(file.statusNow());
    }
    if (options.command == "response")
        return ResponseCommand::run(options.arguments, out, stderr);
    if (options.command == "diff")
        return DiffCommand::run(options.arguments, out);
    if (options.command == "package-info")
        return options.arguments.size() == 1 ? PackageInfoCommand::run(options.arguments.front(), options.json, out)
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
    if (command->second.checkArguments != nullptr)
        if (const std::string error = command->second.checkArguments(options.arguments); !error.empty())
            return badUsage(error);
    if (command->second.needsThePedalItself && !options.backupFile.empty()) {
        std::fprintf(stderr, "calyra-cli: %s\n", BackupFilePedal::pedalOnlyRefusal);
        return exitUsage;
    }

    std::error_code ignored;
    if (!options.traceFile.empty()
        && std::filesystem::symlink_status(options.traceFile, ignored).type() != std::filesystem::file_type::not_found)
        return badUsage("the trace file " + options.traceFile + " exists; --trace never replaces a file");
    if (const std::string clash = checkOutputArgument(options); !clash.empty())
        return badUsage(clash);

    try {
        CliSession session(options, std::move(*faults), command->second.onlyReads);
        if (const int unchosen = choosePedal(session, options.serial, command->second.showsEveryPedal);
            unchosen != exitSuccess)
            return unchosen;
        const int exitCode = command->second.run(session, options, out);
        if (exitCode != exitSuccess)
            session.progress().tellHeldLines();
        // A command that changes the pedal says itself where a stop left it;
        // any other that did not finish was stopped before it changed anything.
        if (CliSession::stopped() && exitCode != exitCancelled && exitCode != exitSuccess)
            return CliSession::tellStop("Nothing was changed on the pedal.");
        return exitCode;
    } catch (const CliSession::Refusal& refusal) {
        std::fprintf(stderr, "calyra-cli: %s\n", refusal.what());
        return exitCodeFor(refusal.status);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "calyra-cli: %s\n", failure.what());
        return exitFileError;
    }
}

// A command never talks to a pedal the user did not name while another is
// attached: a restore or an update could land on the wrong one unsaid.
int CliApp::choosePedal(CliSession& session, const std::string& serial, bool showsEveryPedal)
{
    const PedalChoice::Choosing choosing = session.pedalSession().choosePedal(serial);
    if (choosing.verdict == PedalChoice::Verdict::notAttached) {
        std::fprintf(stderr, "calyra-cli: no pedal attached answers to %s\n", serial.c_str());
        PedalsCommand::printList(session.pedalSession().surveyPedals(), stderr);
        return exitPedalError;
    }
    if (choosing.verdict != PedalChoice::Verdict::mustChoose || showsEveryPedal)
        return exitSuccess;
    const std::vector<PedalSession::SurveyedPedal> pedals = session.pedalSession().surveyPedals();
    std::fprintf(stderr,
        "calyra-cli: %zu pedals are attached; name the one to talk to with --serial S (or CALYRA_PEDAL_SERIAL):\n",
        pedals.size());
    PedalsCommand::printList(pedals, stderr);
    return exitUsage;
}

int CliApp::showHelp(const CliOptions& options, std::FILE* out)
{
    const bool aboutHelpItself = options.command == "help" || options.command.empty();
    const bool topicGiven = !aboutHelpItself || !options.arguments.empty();
    const std::string topic = aboutHelpItself ? (topicGiven ? options.arguments.front() : "") : options.command;
    if (!topicGiven) {
        std::fputs(CommandHelp::usage().c_str(), out);
        return exitSuccess;
    }
    const CommandHelp* command = CommandHelp::find(topic);
    if (command == nullptr)
        return badUsage(
            topic.empty() ? "help takes the name of a command, not an empty word" : "unknown command " + topic);
    std::fputs(command->text().c_str(), out);
    return exitSuccess;
}

// The file a command reads must be a regular file, looked at before anything
// opens it: a named pipe would leave the command waiting for ever.
Outcome CliApp::checkFileArgument(const CliOptions& options)
{
    static const char* const readers[] = { "restore", "restore-swap", "package-info", "update", "response" };
    const bool reads = std::find(std::begin(readers), std::end(readers), options.command) != std::end(readers);
    // The options of `update` take no value and may come before its file.
    const auto isOption = [](const std::string& word) { return word.rfind("--", 0) == 0; };
    const auto file = options.command == "update"
        ? std::find_if_not(options.arguments.begin(), options.arguments.end(), isOption)
        : options.arguments.begin();
    if (!reads || file == options.arguments.end() || isOption(*file))
        return Outcome::success();
    return checkRegularFile(*file);
}

namespace {

// The same file under two names: a link, a hard link, "./" or "..".
bool sameFile(const std::filesystem::path& one, const std::filesystem::path& other)
{
    std::error_code error;
    if (std::filesystem::equivalent(one, other, error) && !error)
        return true;
    const std::filesystem::path oneWhole = std::filesystem::weakly_canonical(one, error);
    if (error)
        return false;
    const std::filesystem::path otherWhole = std::filesystem::weakly_canonical(other, error);
    return !error && oneWhole == otherWhole;
}

} // namespace

// A file a command writes is never the backup file standing in for the pedal
// nor the trace: one word slipped would replace either with a record.
std::string CliApp::checkOutputArgument(const CliOptions& options)
{
    const std::vector<std::string>& arguments = options.arguments;
    std::string output;
    if (options.command == "read-preset" && arguments.size() == 2)
        output = arguments[1];
    else if (options.command == "backup" && arguments.size() == 1)
        output = arguments[0];
    if (output.empty())
        return {};
    if (!options.backupFile.empty() && sameFile(output, options.backupFile))
        return "the output " + output + " is the backup file standing in for the pedal; a command never writes over it";
    if (!options.traceFile.empty() && sameFile(output, options.traceFile))
        return "the output " + output + " is the trace file; a command never writes over it";
    return {};
}

int CliApp::badUsage(const std::string& error)
{
    std::fprintf(stderr, "calyra-cli: %s (calyra-cli help lists the commands)\n", error.c_str());
    return exitUsage;
}

} // namespace calyra
