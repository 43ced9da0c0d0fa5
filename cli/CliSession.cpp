/*
 * Sets up what a command needs to talk to a pedal, or to the backup file in its place, and turns
 * outcomes into sentences on standard error and exit codes. `open` builds the object and `begin`
 * adds the trace file, the transport and the PedalSession in that order; the destructor takes them
 * down in reverse. Helpers that return an int give exitSuccess when the command may go on, and
 * otherwise the code it should end with. Stop requests are asked of the platform afresh at each
 * point that heeds them.
 */
#include "cli/CliSession.h"

#include "cli/TerminalQuestion.h"
#include "platform/FileAccess.h"
#include "platform/StopRequests.h"
#include "result/ExitCode.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace calyra {

namespace {
// Room for the longest trace line: "W 65 " and 130 hex digits.
constexpr std::size_t traceLineBufferSize = 256;
} // namespace

// Sleeps in slices so that a stop is noticed within about 50 ms: a wait of 120 ms sleeps 50, 50
// and 20. A duration of zero or less does not sleep at all.
void CliSession::TerminalRestartWaiter::wait(int durationMs)
{
    waited = true;
    // Clears an open progress bar first, or the next line would be printed onto its end.
    progress.finishPhase();
    std::fprintf(stderr, "Pedal rebooting...\n");
    // A stop asked for during the wait ends it: nothing is exchanged while
    // the pedal restarts.
    constexpr int sliceMs = 50;
    for (int waitedMs = 0; waitedMs < durationMs && !platform::stopRequested(); waitedMs += sliceMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(sliceMs, durationMs - waitedMs)));
}

// When `begin` fails, the half-built session is destroyed on return, which closes a trace file
// already opened.
Expected<std::unique_ptr<CliSession>> CliSession::open(const CliOptions& options, FaultPlan faults, bool onlyReads)
{
    std::unique_ptr<CliSession> session(new CliSession(options));
    if (Outcome begun = session->begin(options, std::move(faults), onlyReads); !begun.succeeded())
        return begun;
    return session;
}

// Only copies choices and sets up the reporter; whatever can fail is left to `begin`, which can
// return an Outcome. The progress style follows standard error, where the reporter writes, so a
// redirected run gets plain lines.
CliSession::CliSession(const CliOptions& options)
    : answerYes(options.yes)
    , goOnWithoutBackup(options.noBackup)
    , goOnWithoutHistory(options.noHistory)
    , cliReporter(stderr,
          platform::isTerminal(stderr) ? CliReporter::ProgressStyle::bar : CliReporter::ProgressStyle::lines,
          options.quiet ? CliReporter::Detail::failuresOnly : CliReporter::Detail::everything)
{
}

// Returns at the first failure and cleans up nothing itself: the members set so far are released
// by the destructor.
Outcome CliSession::begin(const CliOptions& options, FaultPlan faults, bool onlyReads)
{
    if (!options.traceFile.empty()) {
        // "x": a trace never takes the place of a file that is there, be it
        // the very backup or package the command is about to read.
        traceStream = platform::openFile(options.traceFile, "wx");
        if (traceStream == nullptr)
            return Outcome::failure(
                Status::badFile, "cannot create the trace file " + options.traceFile + ": " + std::strerror(errno));
        // Line by line, so a run that is killed leaves every exchange it made.
        std::setvbuf(traceStream, nullptr, _IOLBF, traceLineBufferSize);
    }
    TransportOptions transportOptions;
    transportOptions.simulate = options.simulate;
    transportOptions.faults = std::move(faults);
    for (const std::string& word : options.simulatedPedalWords) {
        const std::string serialNumber = CliOptions::simulatedPedalSerial(word).value_or("");
        SimulatedPedal::Options another;
        // The number is the count of further pedals so far plus 2, so they become "sim:velmora-2",
        // "sim:velmora-3" and so on, each with a path of its own.
        another.devicePath = "sim:velmora-" + std::to_string(transportOptions.moreSimulatedPedals.size() + 2);
        PedalMemory::SerialNumber serial {};
        // The smaller of both sizes keeps the copy inside the array, and places left over keep the
        // zero they were initialised with.
        std::copy_n(serialNumber.begin(), std::min(serialNumber.size(), serial.size()), serial.begin());
        another.serialNumber = serial;
        // Option parsing lets nothing but ":bootloader" follow the number, so a longer word is
        // enough to tell.
        if (word.size() > serialNumber.size())
            another.startMode = PedalFirmware::Mode::bootloader;
        transportOptions.moreSimulatedPedals.push_back(std::move(another));
    }
    // Null without --trace. The stream still belongs to this object, which closes it.
    transportOptions.trace = traceStream;
    if (!options.backupFile.empty())
        transportOptions.backupFile = options.backupFile;
    transportOptions.backupFileOnlyRead = onlyReads;
    // Passes the function, not its present answer, so that a stop asked for later is seen too.
    transportOptions.stopRequested = platform::stopRequested;
    Expected<std::unique_ptr<PedalTransport>> opened = PedalTransport::open(std::move(transportOptions));
    if (!opened.succeeded())
        return opened.outcome();
    transport = std::move(opened).value();
    // The cast makes the conditional yield a DiagnosticSink& whichever sink is chosen. The session
    // is built on the opened transport, so it comes after it.
    session = std::make_unique<PedalSession>(PedalSession::Services { transport->transport(),
        options.verbose ? static_cast<DiagnosticSink&>(verboseDiagnostics) : silentDiagnostics, cliReporter, clock });
    session->pedal().link.setProgressSink(&cliReporter);
    // Null unless a backup file takes the pedal's place; then the session is given its name, the
    // refusal text for what needs a real pedal, and the file.
    if (const BackupFilePedal* file = transport->backupFile())
        session->standIn({ file->fileName(), BackupFilePedal::pedalOnlyRefusal, file->file() });
    return Outcome::success();
}

CliSession::~CliSession()
{
    // The session works through the transport and the transport was given the trace stream, so
    // each goes before what it uses.
    session.reset();
    transport.reset();
    closeTrace();
}

void CliSession::closeTrace()
{
    if (traceStream != nullptr)
        std::fclose(traceStream);
    // Cleared so that a second call does not close the stream twice.
    traceStream = nullptr;
}

bool CliSession::stopped()
{
    return platform::stopRequested();
}

// The error flags stay set once a write has failed, but buffered text fails only when it is
// flushed.
bool CliSession::outputLost()
{
    return std::ferror(stdout) != 0 || std::ferror(stderr) != 0;
}

int CliSession::tellStop(const std::string& where)
{
    std::fprintf(stderr, "calyra-cli: stopped. %s\n", where.c_str());
    return exitCancelled;
}

int CliSession::tellStop(const SafetyNet::Change& change)
{
    // Presets are counted from 0 inside and from 1 for the user: 0 and 4 are told as "1 and 5".
    std::string numbers;
    for (const PresetBefore& preset : change.entry.presets)
        numbers += (numbers.empty() ? "" : " and ") + std::to_string(preset.number + 1);
    return tellStop("Preset " + numbers + " may be half written; calyra-cli revert " + std::to_string(change.entry.id)
        + " puts back what it held.");
}

std::string CliSession::revertWords(const SafetyNet::Change& change)
{
    // Begins with a space because it is meant to follow another sentence.
    return " calyra-cli revert " + std::to_string(change.entry.id) + " puts both back as they were.";
}

// A stop that arrives after the work is complete is mentioned but does not change the result: the
// exit code is still success.
int CliSession::tellDone(const std::string& where)
{
    if (stopped())
        std::fprintf(stderr, "calyra-cli: the stop came after the last write. %s\n", where.c_str());
    return exitSuccess;
}

bool CliSession::confirmed(const std::string& question) const
{
    // Without a terminal on standard input there is nobody to ask, so a script goes on as if --yes
    // were given.
    if (answerYes || !platform::isTerminal(stdin))
        return true;
    return TerminalQuestion::ask(question, stdin, stderr);
}

// Takes the automatic backup before a change. Goes on when it succeeds, or when it fails and
// --no-backup was given; a stop or lost output ends the command in either case.
int CliSession::protect(SafetyNet& net, ChangeKind kind, SafetyNet::Change& change, std::FILE* out)
{
    const Expected<std::filesystem::path> protection = net.protectAll(kind, change);
    if (protection.succeeded() && !protection->empty()) {
        std::fprintf(out, "automatic backup: %s\n", protection->string().c_str());
        // Flushing shows the path before the work begins, and lets `outputLost` below notice a
        // reader that has gone.
        std::fflush(out);
    }
    // Before the first change is the safe point for a reader that went away
    // too: nobody would see how a job left unwatched ends.
    if (stopped() || outputLost())
        return tellStop("The presets were being read for the automatic backup; nothing was changed.");
    // Looked at only after the stop, because otherwise --no-backup could carry a stopped command
    // on into its changes.
    if (protection.outcome().succeeded())
        return exitSuccess;
    if (!goOnWithoutBackup) {
        std::fprintf(stderr,
            "calyra-cli: no automatic backup could be made (%s); nothing was changed. "
            "--no-backup goes on without one.\n",
            protection.outcome().context().c_str());
        return calyra::exitCodeFor(protection.outcome().statusNow());
    }
    net.beginUnread(kind, change);
    log().logNow(StatusLog::Prefix::tight, "Going on without an automatic backup (--no-backup).");
    return exitSuccess;
}

SafetyNet CliSession::safetyNet()
{
    // Dereferences the session, so `begin` must have succeeded first.
    SafetyNet net(*session);
    if (goOnWithoutHistory)
        net.goOnWithoutHistory();
    return net;
}

int CliSession::start(SafetyNet& net, SafetyNet::Change& change)
{
    const Outcome started = net.start(change);
    if (started.succeeded())
        return exitSuccess;
    std::fprintf(stderr, "calyra-cli: %s; nothing was changed. --no-history goes on without an entry.\n",
        started.context().c_str());
    return calyra::exitCodeFor(started.statusNow());
}

int CliSession::connect()
{
    return exitCodeFor(session->identify());
}

int CliSession::connectInBootloader()
{
    const Outcome entered = session->enterBootloader(waiter);
    // When entering failed, the last connection is looked at first, so that the exit code names a
    // connection failure if there was one.
    if (entered.succeeded())
        return exitSuccess;
    // A pedal that was not there or did not answer is told as any connection's.
    if (!outcomeOf(session->lastConnection()).succeeded())
        return exitCodeFor(session->lastConnection());
    return exitCodeFor(entered);
}

// Prints nothing, unlike the overload for an Outcome.
int CliSession::exitCodeFor(const ConnectionOutcome& outcome)
{
    return calyra::exitCodeFor(outcomeOf(outcome).statusNow());
}

int CliSession::exitCodeFor(const Outcome& outcome)
{
    if (!outcome.succeeded() && !outcome.context().empty())
        std::fprintf(stderr, "calyra-cli: %s\n", outcome.context().c_str());
    // The namespace must be spelled out: inside the class the members of the same name hide the
    // free function.
    return calyra::exitCodeFor(outcome.statusNow());
}

} // namespace calyra
