#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calyra {

// Deterministic faults of the simulated pedal, given as command-line words.
// N and K are whole numbers from 1; requests are counted from 1, from the
// pedal's creation and across its restarts. The plan is consumed as the pedal runs.
//
//   crc:N          the next N data replies carry a damaged CRC (a flash
//                  read a changed byte, a flash packet's reply a changed echo)
//   status:N       the next N status replies say ERROR (0xFF); the command is still carried out
//   timeout@K      from the K-th request on the pedal hangs: it takes nothing in, answers nothing
//   short-write@K  only half of the K-th request goes out, and the pedal drops it
//   short-reply@K  the reply to the K-th request is one byte shorter than the read asks for
//   unplug@K       the cable is pulled out as the K-th request goes out: the
//                  write fails and the pedal is gone until plugged back in
//   unplug-after@K the cable is pulled out once the K-th request has reached
//                  the pedal: its reply is never read
//   open-refused   the pedal enumerates but cannot be opened
class FaultPlan {
public:
    // Adds one fault word; false (plan unchanged) when the word is malformed.
    // A repeated counted word (`crc:`, `status:`) adds to the count; a repeated
    // `@K` word replaces the earlier request number.
    bool addWord(std::string_view word);

    // The plan of all `words`; empty, with the offending word in `badWord`,
    // when one of them is malformed.
    static std::optional<FaultPlan> parse(const std::vector<std::string>& words, std::string& badWord);

    // True (and one fewer left) while data replies are still to be corrupted.
    bool takeCrcCorruption(long requestNumber);
    // True (and one fewer left) while status replies are still to say ERROR.
    bool takeErrorStatus(long requestNumber);

    bool isSilentAt(long requestNumber) const;
    bool isShortWriteAt(long requestNumber) const;
    bool isShortReplyAt(long requestNumber) const;
    bool isUnpluggedAt(long requestNumber) const;
    bool isUnpluggedAfter(long requestNumber) const;
    bool refusesOpen() const { return openRefused; }

private:
    static bool addCountedWord(std::string_view word, std::string_view prefix, int& count, long& fromRequest);
    static bool take(int& count, long fromRequest, long requestNumber);

    int corruptCrcReplies = 0;
    long corruptCrcFromRequest = 1;
    int errorStatusReplies = 0;
    long errorStatusFromRequest = 1;
    std::optional<long> silentFromRequest;
    std::optional<long> shortWriteRequest;
    std::optional<long> shortReplyRequest;
    std::optional<long> unplugRequest;
    std::optional<long> unplugAfterRequest;
    bool openRefused = false;
};

} // namespace calyra
