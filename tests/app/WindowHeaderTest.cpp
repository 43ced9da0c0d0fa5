#include "app/WindowHeader.h"

#include "tests/app/WindowTestSupport.h"

#include <gtest/gtest.h>

namespace calyra {
namespace {

TEST(WindowHeader, SerialNumberLineShowsTheNumberUnlessItsFirstByteIsZero)
{
    EXPECT_EQ(WindowHeader::serialNumberLine("xxxxxx"), "Serial Number: xxxxxx");
    EXPECT_EQ(WindowHeader::serialNumberLine("VL4821"), "Serial Number: VL4821");
    const char unset[7] = { '\0', 'L', '4', '8', '2', '1', '\0' };
    EXPECT_EQ(WindowHeader::serialNumberLine(unset), "Pedal not found.");
}

class HeaderSerialNumber : public test::WindowTest {
protected:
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
