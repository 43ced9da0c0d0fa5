/*
 * Builds requests byte by byte and exchanges them with a pedal directly, so that tests can also
 * send what the real link would not. A request is made by one of the two builders, gets its CRC
 * last if it needs one, and goes through exchange, which returns both byte counts and the reply.
 * The option helpers supply pedals that restart without delay, in either mode.
 */
#pragma once

#include "device/Crc16.h"
#include "device/PedalProtocol.h"
#include "sim/SimulatedPedal.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace calyra::test {

// One request as the link would build it: zero-filled, then the bytes given
// from byte 0 on.
struct RawRequest {
    std::array<std::uint8_t, protocol::bufferSize> bytes {};
    std::size_t length = 0;

    RawRequest(std::size_t requestLength, std::initializer_list<std::uint8_t> head)
        : length(requestLength)
    {
        std::size_t at = 0;
        // The checked access throws if more bytes are given than the buffer holds.
        for (const std::uint8_t byte : head)
            bytes.at(at++) = byte;
    }

    // Stores the CRC of bytes [first, first + count) right after them.
    RawRequest& withCrc(std::size_t first, std::size_t count)
    {
        // Call it once the covered bytes are final, since a later change makes the CRC wrong. With
        // first 2 and count 15 it is stored in bytes 17 and 18.
        appendCrc16(bytes.data() + first, count);
        return *this;
    }
};

// Byte 0 is the length less one, so 12 bytes give 11 and 64 give 63. The command follows in byte 1
// and the payload from byte 2 on.
inline RawRequest numberedRequest(
    std::size_t length, std::uint8_t code, std::initializer_list<std::uint8_t> payload = {})
{
    RawRequest request(length, { static_cast<std::uint8_t>(length - 1), code });
    std::size_t at = 2;
    for (const std::uint8_t byte : payload)
        request.bytes.at(at++) = byte;
    return request;
}

// Keeps the same layout and replaces only byte 0, so here the length is not part of the report.
inline RawRequest unnumberedRequest(
    std::size_t length, std::uint8_t code, std::initializer_list<std::uint8_t> payload = {})
{
    RawRequest request = numberedRequest(length, code, payload);
    request.bytes[0] = protocol::unnumbered;
    return request;
}

using Reply = std::array<std::uint8_t, 64>;

// Writes the request and reads the reply the link would read.
struct Exchange {
    int written = 0;
    int received = 0;
    Reply reply {};
};

// The read is made even if the write failed or fell short, so a test can check both counts. The
// reply length must not exceed the 64 bytes of the reply buffer, and bytes not received stay zero.
inline Exchange exchange(Transport& pedal, const RawRequest& request, std::size_t replyLength = 64)
{
    Exchange result;
    result.written = pedal.write(request.bytes.data(), request.length);
    result.received = pedal.read(result.reply.data(), replyLength, 1000);
    return result;
}

// Byte 0 is skipped. A CRC run over the payload and its own two CRC bytes comes out as 0 when they
// match, so a payload of 10 means bytes 1 to 12.
inline bool crcHolds(const Reply& reply, std::size_t payloadLength)
{
    return crc16(reply.data() + 1, payloadLength + 2) == 0;
}

inline SimulatedPedal::Options quickRestarts()
{
    SimulatedPedal::Options options;
    options.bootloaderRestartDelayMs = 0;
    options.applicationRestartDelayMs = 0;
    return options;
}

inline SimulatedPedal::Options inBootloader()
{
    SimulatedPedal::Options options = quickRestarts();
    options.startMode = PedalFirmware::Mode::bootloader;
    return options;
}

} // namespace calyra::test
