/*
 * Pins down the exact log text of a connection, at start-up and from the Connect button. Each case
 * names a pedal state and its faults, opens a window over it and compares the log from the first
 * line, together with the serial number, the progress text and the diagnostic output. The start-up
 * and button paths space their time stamps differently, so the expected lines keep that
 * difference.
 */
#include "platform/PlatformText.h"
#include "tests/app/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace calyra {
namespace {

using Lines = std::vector<std::string>;
using Mode = PedalFirmware::Mode;

// Both lines precede every outcome, so the cases list only what follows them.
const Lines connecting { "[09:05:03]:  Initializing USB communication ...",
    "[09:05:03]:  Initialization OK. Connecting ..." };

// `head` is taken by value, so a shared constant passed in stays unchanged.
Lines followedBy(Lines head, const Lines& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

struct ConnectionCase {
    const char* name;
    bool attached;
    Mode mode;
    // Fault texts in the form test::pedalOptions takes; empty for a pedal that behaves.
    std::vector<std::string> faults;
    Lines outcome;
    const char* serialNumber;
    const char* statusText;
    bool retries = false;
};

// A case reads as its name in test names and failures.
void PrintTo(const ConnectionCase& connectionCase, std::ostream* out)
{
    *out << connectionCase.name;
}

class ConnectionLog : public test::WindowTest, public ::testing::WithParamInterface<ConnectionCase> {
protected:
    void openWindowFor(const ConnectionCase& connectionCase)
    {
        // The pedal is built per case because its mode and faults are fixed on construction;
        // without one, the window talks to `absent`.
        if (connectionCase.attached) {
            simulator
                = std::make_unique<SimulatedPedal>(test::pedalOptions(connectionCase.faults, connectionCase.mode));
            openWindow(*simulator);
        } else {
            openWindow(absent);
        }
    }

    test::AbsentPedal absent;
    std::unique_ptr<SimulatedPedal> simulator;
};

TEST_P(ConnectionLog, StartUpConnectionLogsEachOutcomeInOrder)
{
    openWindowFor(GetParam());

    // The whole log is compared, so an extra, missing or reordered line fails the case.
    EXPECT_EQ(logLines(), followedBy(connecting, GetParam().outcome));
    // Compares the characters; EXPECT_EQ on C strings would compare addresses.
    EXPECT_STREQ(window->serialNumber(), GetParam().serialNumber);
    EXPECT_EQ(window->linkProgressBar().statusText(), GetParam().statusText);
    EXPECT_NE(diagnostics.written.find("bootModeFlag: 6e\n"), std::string::npos);
    // Retries show only on the diagnostic channel.
    EXPECT_EQ(diagnostics.written.find("Error detected, retrying...") != std::string::npos, GetParam().retries);
}

const Lines checkCable { "[09:05:03] :  > Check pedal - USB port connection then click 'Connect'." };

// CrcRetriesRecover expects the same log, serial number and progress text as Application: only the
// diagnostic output tells that retries took place.
INSTANTIATE_TEST_SUITE_P(Outcomes, ConnectionLog,
    ::testing::Values(ConnectionCase { "NoPedal", false, Mode::application, {},
                          followedBy({ "[09:05:03] :  Pedal is not found." }, checkCable), "xxxxxx", "" },
        ConnectionCase { "OpenRefused", true, Mode::application, { "open-refused" },
            followedBy(followedBy({ "[09:05:03] :  Can't connect to pedal." }, checkCable),
                { "[09:05:03] :  " + platform::pedalAccessHint() }),
            "xxxxxx", "" },
        ConnectionCase { "Unresponsive", true, Mode::application, { "timeout@1" },
            { "[09:05:03] :  Pedal was found, but unresponsive.",
                "[09:05:03] :  > Recycle power to your pedal, wait for 3 seconds, then click 'Connect'." },
            "xxxxxx", "" },
        ConnectionCase { "Bootloader", true, Mode::bootloader, {},
            { "[09:05:03]:  Connection OK.", "[09:05:03]:  [Bootloader] Ready." }, "VL4821", "" },
        ConnectionCase { "Application", true, Mode::application, {},
            { "[09:05:03]:  Connection OK. Presets read OK.", "[09:05:03]:  [Application] Ready." }, "VL4821",
            "Read completed." },
        ConnectionCase { "CrcRetriesRecover", true, Mode::application, { "crc:2" },
            { "[09:05:03]:  Connection OK. Presets read OK.", "[09:05:03]:  [Application] Ready." }, "VL4821",
            "Read completed.", true }),
    [](const ::testing::TestParamInfo<ConnectionCase>& caseInfo) { return std::string(caseInfo.param.name); });

class ConnectButton : public test::WindowTest {
protected:
    SimulatedPedal simulator;
};

TEST_F(ConnectButton, WritesTheApplicationLinesWithASpaceBeforeTheColon)
{
    openWindow(simulator);
    // Opening the window has connected once already, so the button's lines are counted from here.
    const std::size_t startUpLines = logLines().size();

    window->connect();

    const Lines lines = logLines();
    // Two lines for connecting and two for the outcome; the last two are compared below.
    ASSERT_EQ(lines.size(), startUpLines + 4);
    EXPECT_EQ(Lines(lines.end() - 2, lines.end()),
        (Lines { "[09:05:03] :  Connection OK. Presets read OK.", "[09:05:03] :  [Application] Ready." }));
}

} // namespace
} // namespace calyra
