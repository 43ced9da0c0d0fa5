#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace calyra {

// What the pedal's firmware makes of one request: the reply report it sends
// back (if any), what kind of reply that is, and whether the request asks the
// pedal to restart.
struct PedalResponse {
    static constexpr std::size_t reportSize = 64;
    static constexpr std::size_t statusOffset = 1;

    enum class Kind {
        ignored,       // no reply: unknown, malformed or not for this mode
        oneWayMessage, // no reply by design
        dataReply,     // payload from byte 1, CRC at crcOffset
        statusReply,   // status byte at statusOffset
        rawReply,      // plain bytes, no check
    };
    enum class Restart { none, intoBootloader, intoApplication };

    Kind kind = Kind::ignored;
    Restart restart = Restart::none;
    std::array<std::uint8_t, reportSize> report {};
    // Data replies: where the CRC's high byte sits.
    std::size_t crcOffset = 0;
    // Status replies to a flash packet: where the echo of the packet's data
    // starts, which the program compares with what it sent; 0 for none.
    std::size_t echoOffset = 0;

    bool hasReply() const { return kind == Kind::dataReply || kind == Kind::statusReply || kind == Kind::rawReply; }
};

} // namespace calyra
