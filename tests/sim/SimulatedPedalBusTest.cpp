/*
 * Puts two simulated pedals on one bus, one in its application and one in its bootloader, and
 * checks that listing, opening and reports keep them apart. The bus is used like a single pedal: a
 * path is opened, and reports then go to the pedal at that path. Unplugging ends the open
 * connection, and plugging in again does not bring it back.
 */
#include "tests/sim/RawReports.h"

#include "device/PedalGeometry.h"
#include "sim/SimulatedPedalBus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calyra {
namespace {

using namespace test;
using namespace protocol;

SimulatedPedal::Options pedalAt(const char* path, PedalMemory::SerialNumber serial, PedalFirmware::Mode mode)
{
    SimulatedPedal::Options options;
    options.devicePath = path;
    options.serialNumber = serial;
    options.startMode = mode;
    return options;
}

class SimulatedPedalBusTest : public ::testing::Test {
protected:
    // Declared before the pedals because their initializers attach to it. Both are references to
    // what the bus returned, so the first has to stay valid when the second is attached.
    SimulatedPedalBus bus;
    SimulatedPedal& stage
        = bus.attach(pedalAt("sim:stage", { 'V', 'L', '4', '8', '2', '1' }, PedalFirmware::Mode::application));
    SimulatedPedal& spare
        = bus.attach(pedalAt("sim:spare", { 'V', 'L', '5', '0', '0', '7' }, PedalFirmware::Mode::bootloader));
};

TEST_F(SimulatedPedalBusTest, ListsEachPedalTheBootloaderWithoutASerialNumber)
{
    // The list follows the order of attachment. The spare has a serial number, but its bootloader
    // does not show it here; the information reply in the next test does contain it.
    const std::vector<AttachedDevice> expected { { "sim:stage", "VL4821" }, { "sim:spare", "" } };
    EXPECT_EQ(bus.attachedDevices(PedalGeometry::vendorId, PedalGeometry::productId), expected);
    EXPECT_TRUE(bus.attachedDevices(PedalGeometry::vendorId, 0x0001).empty());
}

TEST_F(SimulatedPedalBusTest, ReportsGoToThePedalOpenedAlone)
{
    ASSERT_TRUE(bus.openPath("sim:spare"));
    const Exchange info = exchange(bus, numberedRequest(64, CMD_GET_PEDAL_INFO));
    ASSERT_EQ(info.received, 64);
    EXPECT_EQ(info.reply[1], 0x01) << "the spare runs its bootloader";
    EXPECT_EQ(std::string(info.reply.begin() + 2, info.reply.begin() + 8), "VL5007");
    // The counts are read from the pedals themselves, which shows that the report did not also
    // reach the one that was not opened.
    EXPECT_EQ(stage.requestCount(), 0);
    EXPECT_EQ(spare.requestCount(), 1);
}

TEST_F(SimulatedPedalBusTest, AnUnpluggedPedalLeavesTheListAndItsHandleGoesStale)
{
    ASSERT_TRUE(bus.openPath("sim:stage"));
    stage.unplug();
    // Only the spare is left in the list.
    EXPECT_EQ(bus.attachedDevices(PedalGeometry::vendorId, PedalGeometry::productId).size(), 1u);
    const RawRequest query = numberedRequest(64, CMD_GET_PEDAL_INFO);
    EXPECT_EQ(bus.write(query.bytes.data(), query.length), -1);
    EXPECT_FALSE(bus.openPath("sim:stage"));

    stage.plugIn();
    // Opening again is needed even though the path is unchanged.
    ASSERT_TRUE(bus.openPath("sim:stage"));
    EXPECT_EQ(exchange(bus, query).received, 64);
}

TEST_F(SimulatedPedalBusTest, AnOpenAtAPathNoPedalHasFailsAndSaysSo)
{
    EXPECT_FALSE(bus.openPath("sim:nowhere"));
    EXPECT_FALSE(bus.isOpen());
    EXPECT_STRNE(bus.lastError(), "");
}

} // namespace
} // namespace calyra
