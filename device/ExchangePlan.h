#pragma once

#include <cstddef>

namespace calyra {

// The diagnostic lines of one command; a null line is not printed.
struct ExchangeLines {
    const char* writeFailed = nullptr;
    const char* shortWrite = nullptr;
    const char* noReply = nullptr;
    const char* shortReply = nullptr;
    const char* retry = "Error detected, retrying...\n";
    const char* failed = nullptr;
};

// How one command is exchanged: request and reply sizes, the check of the
// reply, attempts and timeout.
struct ExchangePlan {
    enum class Check { dataCrc, status };

    std::size_t requestLength = 0;
    // A write that reports fewer bytes than this is incomplete.
    std::size_t minimumWritten = 0;
    std::size_t replyLength = 64;
    // True when a reply shorter than replyLength is a reception failure. A
    // status reply is always too short when it ends before its status byte.
    bool replyMustBeComplete = false;
    int timeoutMs = 1000;
    int attempts = 3;
    Check check = Check::dataCrc;
    // For dataCrc: the bytes from index 1 that the CRC check covers, CRC included.
    std::size_t crcCheckedLength = 0;
    // Print hidapi's error text after a failed write or read.
    bool printTransportError = false;
    ExchangeLines lines;
};

} // namespace calyra
