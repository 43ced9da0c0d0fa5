#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calyra {

// Deterministic faults of the simulated pedal, given as the command-line words
// `crc:N`, `status:N`, `timeout@K`, `short-write@K`, `short-reply@K` and
// `open-refused`. Requests are counted from 1, from the pedal's creation and
// across its reboots. The plan is consumed as the pedal runs.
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
    bool takeCrcCorruption();
    // True (and one fewer left) while status replies are still to say ERROR.
    bool takeErrorStatus();

    bool isSilentAt(long requestNumber) const;
    bool isShortWriteAt(long requestNumber) const;
    bool isShortReplyAt(long requestNumber) const;
    bool refusesOpen() const { return openRefused; }

private:
    int corruptCrcReplies = 0;
    int errorStatusReplies = 0;
    std::optional<long> silentFromRequest;
    std::optional<long> shortWriteRequest;
    std::optional<long> shortReplyRequest;
    bool openRefused = false;
};

} // namespace calyra
