/*
 * Exchanges two presets through SwapFlow and keeps the history in step with what happened. The
 * words are parsed once for the check and again for the run, which relies on the check having
 * passed. The present contents are taken into the history before the flow writes; afterwards the
 * step it reached decides whether a stop counts as a finished swap.
 */
#include "cli/commands/SwapCommand.h"

#include "cli/PresetArguments.h"
#include "flows/SwapFlow.h"
#include "platform/UserFolders.h"
#include "result/ExitCode.h"

namespace calyra {

bool SwapCommand::parse(const std::vector<std::string>& arguments, int& source, int& destination, std::string& error)
{
    // The first number is judged before the second, so at most one reason is reported.
    if (!PresetArguments::presetIndex(arguments[0], source, error)
        || !PresetArguments::presetIndex(arguments[1], destination, error))
        return false;
    // Compares the parsed indices rather than the words, so both numbers must be valid before this
    // test means anything.
    if (source == destination) {
        error = "swap needs two different presets";
        return false;
    }
    return true;
}

std::string SwapCommand::checkArguments(const std::vector<std::string>& arguments)
{
    int source = 0;
    int destination = 0;
    std::string error;
    parse(arguments, source, destination, error);
    return error;
}

int SwapCommand::run(CliSession& session, const std::vector<std::string>& arguments, std::FILE*)
{
    int source = 0;
    int destination = 0;
    std::string error;
    parse(arguments, source, destination, error);
    if (const int exitCode = session.connect(); exitCode != exitSuccess)
        return exitCode;
    SafetyNet net = session.safetyNet();
    SafetyNet::Change change;
    // Both slots are named here because the swap overwrites both, and a revert needs the two
    // earlier contents.
    if (const Outcome current = net.begin(ChangeKind::swap, { source, destination }, change); !current.succeeded())
        return CliSession::exitCodeFor(current);
    if (const int exitCode = session.start(net, change); exitCode != exitSuccess)
        return exitCode;
    // The flow tells what each slot holds in the status log, on standard error.
    const UserFolders folders(UserFolders::Environment::current());
    SwapFlow flow(session.pedal(), session.log(), folders.applicationFolder());
    const SwapFlow::Report report = flow.swap(source, destination);
    // Both presets written, a stop that kept them from being read back
    // leaves the swap done.
    const bool bothWritten = report.step == SwapFlow::Step::verifySource
        || report.step == SwapFlow::Step::verifyDestination || report.step == SwapFlow::Step::done;
    // A stop during verifySource counts as done, since both writes are over; a verification that
    // fails without a stop does not, and is recorded with its own outcome.
    const bool done = report.outcome.succeeded() || (CliSession::stopped() && bothWritten);
    net.record(change, done ? Outcome::success() : report.outcome);
    if (done)
        return CliSession::tellDone(report.outcome.succeeded()
                ? "The swap is complete and both presets were read back."
                : "Both presets were written; they were not read back to check.");
    // Stopped before both writes: the flow's words say what each slot holds.
    if (CliSession::stopped()) {
        // Revert words are added only if a write had begun; a stop at an earlier step leaves
        // nothing to put back, so the flow's own words are enough.
        const bool somethingWritten
            = report.step == SwapFlow::Step::writeDestination || report.step == SwapFlow::Step::writeSource;
        return CliSession::tellStop(
            somethingWritten ? report.slotState + CliSession::revertWords(change) : report.slotState);
    }
    return CliSession::exitCodeFor(report.outcome);
}

} // namespace calyra
