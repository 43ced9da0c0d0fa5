#include "cli/CliSession.h"

#include "cli/ExitCode.h"
#include "flows/RebootWaits.h"
#include "flows/LinkStatus.h"

#include "flows/FirmwareUpdateFlow.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace calyra {

CliSession::CliSession(const CliOptions& options, FaultPlan faults)
{
    if (!options.traceFile.empty()) {
        traceStream = std::fopen(options.traceFile.c_str(), "w");
        if (traceStream == nullptr)
            throw std::runtime_error("cannot create the trace file " + options.traceFile);
    }
    TransportOptions transportOptions;
    transportOptions.simulate = options.simulate;
    transportOptions.faults = std::move(faults);
    transportOptions.trace = traceStream;
    transport = std::make_unique<PedalTransport>(std::move(transportOptions));
    pedalLink = std::make_unique<Pedal>(transport->transport(), diagnostics);
    pedalLink->link.setProgressSink(&cliReporter);
}

CliSession::~CliSession()
{
    pedalLink.reset();
    transport.reset();
    if (traceStream != nullptr)
        std::fclose(traceStream);
}

int CliSession::connect(ConnectionOutcome& outcome)
{
    outcome = connectionFlow().identify(expectBootloader);
    return exitCodeFor(outcome);
}

int CliSession::reconnectAfter(int waitMs, int bootModeFlag, ConnectionOutcome& outcome)
{
    std::fprintf(stderr, "Pedal rebooting...\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    outcome = connectionFlow().identify(bootModeFlag);
    return exitCodeFor(outcome);
}

int CliSession::connectInBootloader()
{
    ConnectionOutcome outcome;
    if (const int exitCode = connect(outcome); exitCode != exitSuccess)
        return exitCode;
    if (outcome.kind == ConnectionOutcome::Kind::application) {
        if (!FirmwareUpdateFlow(*pedalLink, statusLog).requestBootloader())
            return exitPedalError;
        if (const int exitCode = reconnectAfter(bootloaderRestartWaitMs, expectBootloader, outcome);
            exitCode != exitSuccess)
            return exitCode;
    }
    if (outcome.kind != ConnectionOutcome::Kind::bootloader) {
        std::fputs("calyra-cli: the pedal did not come back in its bootloader\n", stderr);
        return exitPedalError;
    }
    connectionFlow().logBootloaderReady();
    return exitSuccess;
}

int CliSession::exitCodeFor(const ConnectionOutcome& outcome)
{
    switch (outcome.kind) {
    case ConnectionOutcome::Kind::bootloader:
    case ConnectionOutcome::Kind::application:
        return exitSuccess;
    case ConnectionOutcome::Kind::cannotOpen:
        std::fputs("calyra-cli: the pedal is attached but could not be opened; without permission to its "
                   "hidraw device (see the udev rule in the README) a user who is not root cannot open it\n",
            stderr);
        return exitPedalError;
    case ConnectionOutcome::Kind::notFound:
        return exitPedalError;
    case ConnectionOutcome::Kind::unresponsive:
    case ConnectionOutcome::Kind::presetReadFailed:
        break;
    }
    return calyra::exitCodeFor(statusOfLinkResult(outcome.linkResult));
}

} // namespace calyra
