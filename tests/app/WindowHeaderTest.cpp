/*
 * Checks the header line that shows the pedal's serial number. The first tests hand plain text to
 * the functions that build the line, one giving it whole and one shortening it for display. The
 * fixture then opens a window over a transport and builds the line from the number that window
 * reports.
 */
#include "app/WindowHeader.h"

#include "tests/app/WindowTestSupport.h"

#include <gtest/gtest.h>

namespace calyra {
namespace {

TEST(WindowHeader, SerialNumberLineShowsTheNumberUnlessItsFirstByteIsZero)
{
    EXPECT_EQ(WindowHeader::serialNumberLine("xxxxxx"), "Serial Number: xxxxxx");
    EXPECT_EQ(WindowHeader::serialNumberLine("VL4821"), "Serial Number: VL4821");
    // The leading zero byte ends the C string at once, although "L4821" still follows it in the
    // array.
    const char unset[7] = { '\0', 'L', '4', '8', '2', '1', '\0' };
    EXPECT_EQ(WindowHeader::serialNumberLine(unset), "Pedal not found.");
}

TEST(WindowHeader, ALongNameLosesItsMiddleAndKeepsItsStartAndEnding)
{
    const char* longName = "Gig set for the spring tour with the new amp 2024-05-01.bkp";
    const juce::String shown = WindowHeader::shownSerialNumberLine(longName);
    EXPECT_TRUE(shown.startsWith("Serial Number: Gig set")) << shown;
    EXPECT_TRUE(shown.endsWith("05-01.bkp")) << shown;
    EXPECT_TRUE(shown.contains(juce::String::fromUTF8("\xe2\x80\xa6"))) << shown;
    EXPECT_LT(shown.length(), WindowHeader::serialNumberLine(longName).length());
    // A pedal's number and a short name stay whole.
    EXPECT_EQ(WindowHeader::shownSerialNumberLine("VL4821"), "Serial Number: VL4821");
    EXPECT_EQ(WindowHeader::shownSerialNumberLine("Gig.bkp"), "Serial Number: Gig.bkp");
}

class HeaderSerialNumber : public test::WindowTest {
protected:
    // Both transports outlive the window, because WindowTest::TearDown destroys it before these
    // members go.
    test::AbsentPedal absent;
    SimulatedPedal simulator;
};

TEST_F(HeaderSerialNumber, ShowsXUntilAPedalAnswers)
{
    openWindow(absent);
    EXPECT_EQ(WindowHeader::serialNumberLine(window->serialNumber()), "Serial Number: xxxxxx");
}

TEST_F(HeaderSerialNumber, ShowsThePedalsNumberOnceItAnswered)
{
    openWindow(simulator);
    EXPECT_EQ(WindowHeader::serialNumberLine(window->serialNumber()), "Serial Number: VL4821");
}

} // namespace
} // namespace calyra
