#pragma once

#include "device/PedalGeometry.h"

#include <cstddef>
#include <cstdint>

// Where the fields of the pedal's requests and replies sit in a HID report,
// byte 0 being the report number and byte 1 the command code or status byte. The
// link builds its requests by these and the simulated pedal reads them by the
// same.
namespace calyra::hidReport {

constexpr std::size_t number = 0;
constexpr std::size_t command = 1;
// A status reply's status byte; a data reply's payload starts here too.
constexpr std::size_t status = 1;
constexpr std::size_t payload = 1;

// The device information record both information queries answer with.
namespace info {
constexpr std::size_t mode = 1;
constexpr std::size_t serial = 2;
constexpr std::size_t serialLength = 6;
constexpr std::size_t version = 8;
constexpr std::size_t revision = 9;
constexpr std::size_t bootloaderVersion = 10;
constexpr std::size_t crc = 11;
} // namespace info

// CMD_GET_PARAMS and CMD_SET_PARAMS.
namespace params {
constexpr std::size_t halfSize = PedalGeometry::halfSize;
constexpr std::size_t half = 2;
constexpr std::size_t preset = 3;
constexpr std::size_t requestData = 4;
constexpr std::size_t requestCrc = requestData + halfSize;
} // namespace params

// CMD_GET_TITLE and CMD_SET_TITLE.
namespace title {
constexpr std::size_t flag = 2;
constexpr std::size_t requestData = 3;
constexpr std::size_t requestCrc = requestData + PedalGeometry::titleSize;
} // namespace title

// CMD_SET_FIRMWARE_VERSION.
namespace firmwareVersion {
constexpr std::size_t versionByte = 2;
constexpr std::size_t revision = 3;
constexpr std::size_t crc = 4;
} // namespace firmwareVersion

// Erase requests: a unit count (MCU), or an address, a count and a unit selector.
namespace erase {
constexpr std::size_t mcuCount = 2;
constexpr std::size_t address = 2;
constexpr std::size_t count = 5;
constexpr std::size_t unitSelector = 7;
constexpr std::uint8_t efmSmallUnits = 0;
constexpr std::uint8_t efmLargeUnits = 2;
} // namespace erase

// Page-group packets of the MCU area and of the EFM paths.
namespace packet {
constexpr std::size_t mcuMarker = 2;
constexpr std::size_t mcuGroup = 3;
constexpr std::size_t efmGroupLow = 2;
constexpr std::size_t efmGroupHigh = 3;
// Bits 8 to 14 of the group number; bit 7 marks the last packet of a group.
constexpr unsigned efmGroupHighBits = 0x7F;
constexpr unsigned lastOfGroup = 0x80;
constexpr std::size_t data = 4;
// An EFM reply echoes the packet's data from here.
constexpr std::size_t echo = 2;
} // namespace packet

} // namespace calyra::hidReport
