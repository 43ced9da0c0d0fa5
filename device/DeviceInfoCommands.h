#pragma once

#include "device/DeviceInfo.h"
#include "device/PedalLink.h"

namespace calyra {

// Identifying the pedal and recording its firmware version.
class DeviceInfoCommands {
public:
    explicit DeviceInfoCommands(PedalLink& link);

    // CMD_GET_PEDAL_INFO (numbered). The result is ok with the reply copied
    // to `reply` and the received byte count beside it; dataError when the
    // CRC still fails after three attempts; transportFailure on a transport
    // failure or a closed link.
    // The byte count never stands for the result, so a one-byte reply cannot
    // pass for a data error.
    ExchangeOutcome getPedalInfo(DeviceInfo::Reply& reply);
    // CMD_GET_FIRMWARE_VERSION (unnumbered): the same question and results.
    ExchangeOutcome getFirmwareVersion(DeviceInfo::Reply& reply);
    // CMD_SET_FIRMWARE_VERSION: ok when the pedal says OK; dataError when it
    // still says ERROR after five attempts; transportFailure otherwise.
    Status setFirmwareVersion(std::uint8_t versionByte, std::uint8_t patch);

private:
    ExchangeOutcome query(const ExchangePlan& plan, std::uint8_t reportNumber, DeviceInfo::Reply& reply);

    PedalLink& link;
};

} // namespace calyra
