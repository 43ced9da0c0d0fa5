/*
 * Asks the pedal for its information record and stores a new firmware version in it. Each command
 * pairs a constant ExchangePlan, which sets sizes, timeout, attempts and messages, with a small
 * function that fills the request; PedalLink carries out the exchange. The two queries share one
 * path and differ in report number and plan, while setting the version has a plan of its own that
 * judges the reply by its status.
 */
#include "device/DeviceInfoCommands.h"

#include "device/Crc16.h"
#include "device/HidReportLayout.h"

#include <algorithm>

namespace calyra {

namespace {

// The CRC of the information record covers bytes 1 to 10, followed by its two bytes.
constexpr std::size_t infoCrcCheckedLength = hidReport::info::crc + 2 - hidReport::payload;

// Both queries get the same sizes, timing and CRC check, so a change here affects both; the
// messages and the printing of transport errors are the caller's choice.
ExchangePlan infoQuery(const ExchangeLines& lines, bool printTransportError)
{
    ExchangePlan plan;
    plan.requestLength = 64;
    plan.minimumWritten = 64;
    plan.replyLength = 64;
    plan.timeoutMs = 1000;
    plan.attempts = 3;
    plan.check = ExchangePlan::Check::dataCrc;
    plan.crcCheckedLength = infoCrcCheckedLength;
    plan.printTransportError = printTransportError;
    plan.lines = lines;
    return plan;
}

const ExchangePlan pedalInfoPlan
    = infoQuery({ "Sending CMD_GET_PEDAL_INFO command FAILED.\n",
                    "Sending CMD_GET_PEDAL_INFO command FAILED - transmission incomplete.\n",
                    "Receiving pedal info data FAILED or timeout (getPedalInfo()).\n", nullptr,
                    "Error detected, retrying...\n", "Receiving pedal info data FAILED - errors detected.\n" },
        false);

const ExchangePlan firmwareVersionPlan
    = infoQuery({ "Sending CMD_GET_FIRMWARE_VERSION command FAILED.\n",
                    "Sending CMD_GET_FIRMWARE_VERSION command FAILED - transmission incomplete.\n",
                    "Receiving firmware version FAILED or timeout.\n", nullptr, "Error detected, retrying...\n",
                    "Receiving firmware version data FAILED - errors detected.\n" },
        true);

ExchangePlan makeSetVersionPlan()
{
    ExchangePlan plan;
    plan.requestLength = 65;
    // One byte less than requestLength is accepted, so a write reported as 64 of 65 bytes still
    // counts as complete.
    plan.minimumWritten = 64;
    plan.replyLength = 64;
    plan.replyMustBeComplete = true;
    plan.timeoutMs = 500;
    plan.attempts = 5;
    plan.check = ExchangePlan::Check::status;
    plan.lines = { "Sending CMD_SET_FIRMWARE_VERSION command FAILED.\n",
        "Sending CMD_SET_FIRMWARE_VERSION command FAILED - transmission incomplete.\n",
        "Receiving status report failed or timeout.\n", "Receiving status report FAILED - reception incomplete.\n",
        "Error detected, retrying...\n", nullptr };
    return plan;
}

const ExchangePlan setVersionPlan = makeSetVersionPlan();

} // namespace

DeviceInfoCommands::DeviceInfoCommands(PedalLink& pedalLink)
    : link(pedalLink)
{
}

ExchangeOutcome DeviceInfoCommands::getPedalInfo(DeviceInfo::Reply& reply)
{
    return query(pedalInfoPlan, protocol::numbered64, reply);
}

ExchangeOutcome DeviceInfoCommands::getFirmwareVersion(DeviceInfo::Reply& reply)
{
    return query(firmwareVersionPlan, protocol::unnumbered, reply);
}

ExchangeOutcome DeviceInfoCommands::query(const ExchangePlan& plan, std::uint8_t reportNumber, DeviceInfo::Reply& reply)
{
    // The lock is held until the reply has been copied out, because the link's buffer is shared
    // and another operation could overwrite it.
    auto lock = link.lockOperation();
    const ExchangeOutcome outcome = link.exchange(plan, [reportNumber](PedalLink::Buffer& request) {
        request[hidReport::number] = reportNumber;
        // Both queries send this same command code; the report number tells them apart.
        request[hidReport::command] = protocol::CMD_GET_PEDAL_INFO;
    });
    // On failure the caller's reply is left untouched.
    if (outcome.result == Status::ok)
        std::copy_n(link.buffer().begin(), reply.size(), reply.begin());
    return outcome;
}

Status DeviceInfoCommands::setFirmwareVersion(std::uint8_t versionByte, std::uint8_t patch)
{
    return link
        .exchange(setVersionPlan,
            [versionByte, patch](PedalLink::Buffer& request) {
                request[hidReport::number] = protocol::unnumbered;
                request[hidReport::command] = protocol::CMD_SET_FIRMWARE_VERSION;
                request[hidReport::firmwareVersion::versionByte] = versionByte;
                request[hidReport::firmwareVersion::revision] = patch;
                // The CRC covers just the two version bytes and lands in the two bytes after them,
                // so both must be filled in first.
                appendCrc16(&request[hidReport::firmwareVersion::versionByte], 2);
            })
        .result;
}

} // namespace calyra
