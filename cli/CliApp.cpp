#include "cli/CliApp.h"

#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/CommandHelp.h"
#include "cli/commands/PedalsCommand.h"
#include "filepedal/BackupFilePedal.h"
#include "files/RegularFile.h"
#include "product/BuildSettings.h"
#include "result/ExitCode.h"

#include <exception>
#include <filesystem>
#include <utility>

namespace calyra {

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
    // `COMMAND --help` shows the command's help whatever words it was given.
    if (options.help)
        return showHelp(options, out);
    const CliCommand* command = CliCommand::find(options.command);
    if (command == nullptr)
        return badUsage("unknown command " + options.command);
    if (const std::string wrongWords = checkWords(*command, options.arguments); !wrongWords.empty())
        return badUsage(wrongWords);
    if (options.command == "help")
        return showHelp(options, out);
    if (const Outcome file = checkFilesRead(*command, options.arguments); !file.succeeded()) {
        std::fprintf(stderr, "calyra-cli: %s\n", file.context().c_str());
        return exitCodeFor(file.statusNow());
    }
    if (command->runOnFiles != nullptr)
        return command->runOnFiles(options, out);
    return runOnPedal(*command, options, out);
}

// The words are looked at before any file or the pedal is: a command with a
// word too many or too few does nothing.
std::string CliApp::checkWords(const CliCommand& command, const std::vector<std::string>& arguments)
{
    if (command.readsItsOwnWords)
        return {};
    if (arguments.size() < command.fewestWords() || arguments.size() > command.mostWords())
        return command.wrongCountText != nullptr ? command.wrongCountText
                                                 : "wrong number of arguments for " + std::string(command.name);
    return command.checkArguments != nullptr ? command.checkArguments(arguments) : std::string();
}

int CliApp::runOnPedal(const CliCommand& command, const CliOptions& options, std::FILE* out)
{
    std::string badWord;
    auto faults = FaultPlan::parse(options.faultWords, badWord);
    if (!faults)
        return badUsage("unknown fault " + badWord);
    if (command.needsThePedalItself && !options.backupFile.empty()) {
        std::fprintf(stderr, "calyra-cli: %s\n", BackupFilePedal::pedalOnlyRefusal);
        return exitUsage;
    }

    std::error_code ignored;
    if (!options.traceFile.empty()
        && std::filesystem::symlink_status(options.traceFile, ignored).type() != std::filesystem::file_type::not_found)
        return badUsage("the trace file " + options.traceFile + " exists; --trace never replaces a file");
    if (const std::string clash = checkFilesWritten(command, options); !clash.empty())
        return badUsage(clash);

    try {
        const Expected<std::unique_ptr<CliSession>> begun
            = CliSession::open(options, std::move(*faults), command.onlyReads);
        if (!begun.succeeded())
            return CliSession::exitCodeFor(begun.outcome());
        CliSession& session = *begun.value();
        if (const int unchosen = choosePedal(session, options.serial, command.showsEveryPedal); unchosen != exitSuccess)
            return unchosen;
        const int exitCode = command.runOnPedal(session, options, out);
        if (exitCode != exitSuccess)
            session.progress().tellHeldLines();
        // A command that changes the pedal says itself where a stop left it;
        // any other that did not finish was stopped before it changed anything.
        if (CliSession::stopped() && exitCode != exitCancelled && exitCode != exitSuccess)
            return CliSession::tellStop("Nothing was changed on the pedal.");
        return exitCode;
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
    const CliCommand* command = CliCommand::find(topic);
    if (command == nullptr)
        return badUsage(
            topic.empty() ? "help takes the name of a command, not an empty word" : "unknown command " + topic);
    std::fputs(CommandHelp::text(*command).c_str(), out);
    return exitSuccess;
}

// The files a command reads must be regular files, looked at before anything
// opens them: a named pipe would leave the command waiting for ever.
Outcome CliApp::checkFilesRead(const CliCommand& command, const std::vector<std::string>& arguments)
{
    for (const std::string& file : command.filesTo(CliCommand::FileUse::read, arguments))
        if (Outcome regular = checkRegularFile(file); !regular.succeeded())
            return regular;
    return Outcome::success();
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
std::string CliApp::checkFilesWritten(const CliCommand& command, const CliOptions& options)
{
    for (const std::string& output : command.filesTo(CliCommand::FileUse::written, options.arguments)) {
        if (!options.backupFile.empty() && sameFile(output, options.backupFile))
            return "the output " + output
                + " is the backup file standing in for the pedal; a command never writes over it";
        if (!options.traceFile.empty() && sameFile(output, options.traceFile))
            return "the output " + output + " is the trace file; a command never writes over it";
    }
    return {};
}

int CliApp::badUsage(const std::string& error)
{
    std::fprintf(stderr, "calyra-cli: %s (calyra-cli help lists the commands)\n", error.c_str());
    return exitUsage;
}

} // namespace calyra
