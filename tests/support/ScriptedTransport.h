#pragma once

#include "device/Transport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace calyra::test {

// A pedal that says only what it is told to: every read takes the next
// scripted reply (cut to what the read asks for), and when the script runs
// out the read times out. Writes are recorded and report the whole request
// written unless a write result is scripted. Lets a test hand the link
// replies no well-behaved pedal would give, such as a one-byte status reply.
class ScriptedTransport : public Transport {
public:
    void addReply(std::vector<std::uint8_t> reply) { replies.push_back(std::move(reply)); }
    void addWriteResult(int result) { writeResults.push_back(result); }

    int initialise() override { return 0; }
    void release() override { }
    std::vector<AttachedDevice> attachedDevices(std::uint16_t, std::uint16_t) override
    {
        return { { "scripted", "SCRIPT" } };
    }
    bool openPath(const std::string&) override
    {
        opened = true;
        return true;
    }
    void close() override { opened = false; }
    bool isOpen() const override { return opened; }

    int write(const std::uint8_t* report, std::size_t length) override
    {
        requests.emplace_back(report, report + length);
        if (writeResults.empty())
            return static_cast<int>(length);
        const int result = writeResults.front();
        writeResults.pop_front();
        return result;
    }

    int read(std::uint8_t* report, std::size_t capacity, int) override
    {
        if (replies.empty())
            return 0;
        const std::vector<std::uint8_t> reply = std::move(replies.front());
        replies.pop_front();
        const std::size_t count = std::min(capacity, reply.size());
        std::copy_n(reply.begin(), count, report);
        return static_cast<int>(count);
    }

    const char* lastError() override { return "scripted failure"; }

    std::vector<std::vector<std::uint8_t>> requests;

private:
    std::deque<std::vector<std::uint8_t>> replies;
    std::deque<int> writeResults;
    bool opened = false;
};

} // namespace calyra::test
