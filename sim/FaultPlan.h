#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calyra {

// Deterministic faults of the simulated pedal, given as command-line words
// (the table of words() says each one). N and K are whole numbers from 1;
// requests are counted from 1, from the pedal's creation and across its
// restarts. The plan is consumed as the pedal runs.
class FaultPlan {
public:
    // One form of fault word: how it is written and what it makes the pedal
    // do, as the help says it. `prefix` is the word up to its numbers (the
    // whole word when it has none); two forms may share one.
    struct Word {
        std::string_view prefix;
        const char* form;
        const char* meaning;
    };
    // Every form the plan takes, in the order the help lists them.
    static const std::vector<Word>& words();

    // Adds one fault word; false (plan unchanged) when the word is malformed.
    // A repeated counted word (`crc:`, `status:`) adds to the count; a repeated
    // `@K` word replaces the earlier request number.
    bool addWord(std::string_view word);

    // The plan of all `words`; empty, with the offending word in `badWord`,
    // when one of them is malformed.
    static std::optional<FaultPlan> parse(const std::vector<std::string>& words, std::string& badWord);

    // True (and one fewer left) while data replies are still to carry a
    // damaged CRC (a flash read a changed byte, a flash packet's reply a
    // changed echo).
    bool takeCrcCorruption(long requestNumber);
    // True (and one fewer left) while status replies are still to say ERROR
    // (0xFF); the command is still carried out.
    bool takeErrorStatus(long requestNumber);

    // From this request on the pedal hangs: it takes nothing in, answers nothing.
    bool isSilentAt(long requestNumber) const;
    // Only half of this request goes out, and the pedal drops it.
    bool isShortWriteAt(long requestNumber) const;
    // The reply to this request is one byte shorter than the read asks for.
    bool isShortReplyAt(long requestNumber) const;
    // The cable is pulled out as this request goes out: the write fails and
    // the pedal is gone until plugged back in.
    bool isUnpluggedAt(long requestNumber) const;
    // The cable is pulled out once this request has reached the pedal: its
    // reply is never read.
    bool isUnpluggedAfter(long requestNumber) const;
    // The pedal enumerates but cannot be opened.
    bool refusesOpen() const { return openRefused; }
    // The signal the program receives once the request is taken in (SIGINT
    // as from Ctrl+C, SIGTERM, or SIGHUP from a closed terminal): a stop
    // asked for at an exact point of a job; 0 for none.
    int signalAt(long requestNumber) const;

private:
    struct Form;
    static const std::vector<Form>& forms();
    // N or N@K after a counted word's prefix.
    static bool addCounted(std::string_view rest, int& count, long& fromRequest);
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
    std::optional<long> signalRequest;
    int signalNumber = 0;
};

} // namespace calyra
