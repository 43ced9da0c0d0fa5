#include "DeviceInfoCommands.h"

#include "Crc16.h"

#include <algorithm>

namespace calyra {

namespace {

// The CRC of the information record covers bytes 1 to 10, followed by its two bytes.
constexpr std::size_t infoCrcCheckedLength = 12;

ExchangeSpec infoQuery(const ExchangeLines& lines, bool printTransportError)
{
    ExchangeSpec spec;
    spec.requestLength = 64;
    spec.minimumWritten = 64;
    spec.replyLength = 64;
    spec.timeoutMs = 1000;
    spec.attempts = 3;
    spec.check = ExchangeSpec::Check::dataCrc;
    spec.crcCheckedLength = infoCrcCheckedLength;
    spec.printTransportError = printTransportError;
    spec.lines = lines;
    return spec;
}

const ExchangeSpec pedalInfoSpec = infoQuery(
    { "Sending CMD_GET_PEDAL_INFO command FAILED.\n",
        "Sending CMD_GET_PEDAL_INFO command FAILED - transmission incomplete.\n",
        "Receiving pedal info data FAILED or timeout (getPedalInfo()).\n",
        nullptr,
        "Error detected, retrying...\n",
        "Receiving pedal info data FAILED - errors detected.\n" },
    false);

const ExchangeSpec firmwareVersionSpec = infoQuery(
    { "Sending CMD_GET_FIRMWARE_VERSION command FAILED.\n",
        "Sending CMD_GET_FIRMWARE_VERSION command FAILED - transmission incomplete.\n",
        "Receiving firmware version FAILED or timeout.\n",
        nullptr,
        "Error detected, retrying...\n",
        "Receiving firmware version data FAILED - errors detected.\n" },
    true);

ExchangeSpec makeSetVersionSpec()
{
    ExchangeSpec spec;
    spec.requestLength = 65;
    spec.minimumWritten = 64;
    spec.replyLength = 64;
    spec.replyMustBeComplete = true;
    spec.timeoutMs = 500;
    spec.attempts = 5;
    spec.check = ExchangeSpec::Check::status;
    spec.lines = { "Sending CMD_SET_FIRMWARE_VERSION command FAILED.\n",
        "Sending CMD_SET_FIRMWARE_VERSION command FAILED - transmission incomplete.\n",
        "Receiving status report failed or timeout.\n",
        "Receiving status report FAILED - reception incomplete.\n",
        "Error detected, retrying...\n",
        nullptr };
    return spec;
}

const ExchangeSpec setVersionSpec = makeSetVersionSpec();

} // namespace

DeviceInfoCommands::DeviceInfoCommands(PedalLink& link)
    : link(link)
{
}

int DeviceInfoCommands::getPedalInfo(DeviceInfo::Reply& reply)
{
    return query(pedalInfoSpec, protocol::numbered64, reply);
}

int DeviceInfoCommands::getFirmwareVersion(DeviceInfo::Reply& reply)
{
    return query(firmwareVersionSpec, protocol::unnumbered, reply);
}

int DeviceInfoCommands::query(const ExchangeSpec& spec, std::uint8_t reportNumber, DeviceInfo::Reply& reply)
{
    auto lock = link.lockOperation();
    const ExchangeOutcome outcome = link.exchange(spec, [reportNumber](PedalLink::Buffer& request) {
        request[0] = reportNumber;
        request[1] = protocol::CMD_GET_PEDAL_INFO;
    });
    if (outcome.result != linkSuccess)
        return outcome.result;
    std::copy_n(link.buffer().begin(), reply.size(), reply.begin());
    return outcome.bytesRead;
}

int DeviceInfoCommands::setFirmwareVersion(std::uint8_t versionByte, std::uint8_t patch)
{
    return link.exchange(setVersionSpec, [versionByte, patch](PedalLink::Buffer& request) {
        request[0] = protocol::unnumbered;
        request[1] = protocol::CMD_SET_FIRMWARE_VERSION;
        request[2] = versionByte;
        request[3] = patch;
        appendCrc16(&request[2], 2);
    }).result;
}

} // namespace calyra
