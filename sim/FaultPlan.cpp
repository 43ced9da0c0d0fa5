/*
 * Turns fault words into a plan, then answers for a given request number which faults apply.
 * `parse` hands each word to `addWord`, which tries the rows of one static table; the matching
 * row's function reads what follows the prefix and stores it in the plan. `words` draws the help
 * from the same table, so the two stay in step. The `take` queries use up a count, so a repeated
 * call for the same request costs another reply, while the remaining queries only compare and can
 * be repeated.
 */
#include "sim/FaultPlan.h"

#include <charconv>
#include <csignal>
#include <limits>

namespace calyra {

namespace {

// A whole positive decimal number, nothing before or after it.
std::optional<long> positiveNumber(std::string_view text)
{
    long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // `from_chars` accepts neither a leading space nor a plus sign, and reports overflow as an
    // error. Comparing `stop` with `end` refuses trailing text, as in "5x", and the last test
    // refuses 0 and negative numbers.
    if (text.empty() || error != std::errc() || stop != end || value < 1)
        return std::nullopt;
    return value;
}

int addCount(int count, long more)
{
    const long sum = static_cast<long>(count) + more;
    return sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum);
}

} // namespace

// Each form with how it changes the plan, given the text after its prefix.
struct FaultPlan::Form {
    Word word;
    // Returns false when the text doesn't fit, and must then leave the plan unchanged, because
    // `addWord` goes on to try the remaining forms.
    bool (*add)(FaultPlan& plan, std::string_view rest);
};

const std::vector<FaultPlan::Form>& FaultPlan::forms()
{
    // A word that names one request: the number after the prefix.
    using Request = std::optional<long> FaultPlan::*;
    // Static, as are the helpers below, so that lambdas can use them without a capture; a
    // capturing lambda would not convert to the plain function pointer in `Form`.
    static const auto atRequest = [](FaultPlan& plan, std::string_view rest, Request request) {
        const auto number = positiveNumber(rest);
        if (number)
            plan.*request = number;
        return number.has_value();
    };
    static const auto signalAt = [](FaultPlan& plan, std::string_view rest, int signal) {
        // The number is checked first, so a malformed word leaves the earlier signal in place. The
        // signal words share one request and one signal number, so the last one given wins.
        if (!atRequest(plan, rest, &FaultPlan::signalRequest))
            return false;
        plan.signalNumber = signal;
        return true;
    };
    static const auto crc = [](FaultPlan& plan, std::string_view rest) {
        return addCounted(rest, plan.corruptCrcReplies, plan.corruptCrcFromRequest);
    };
    static const auto status = [](FaultPlan& plan, std::string_view rest) {
        return addCounted(rest, plan.errorStatusReplies, plan.errorStatusFromRequest);
    };
    // The `@K` rows repeat the prefix and function of the plain ones so that the help lists both;
    // parsing is done by whichever comes first. The "@" in a prefix such as "unplug@" keeps it
    // from matching "unplug-after@".
    static const std::vector<Form> table = {
        { { "crc:", "crc:N", "the next N data replies carry a bad CRC" }, crc },
        { { "status:", "status:N", "the next N status replies say ERROR" }, status },
        { { "crc:", "crc:N@K", "the same as crc:N, from request K on" }, crc },
        { { "status:", "status:N@K", "the same as status:N, from request K on" }, status },
        { { "timeout@", "timeout@K", "no reply from request K on" },
            [](FaultPlan& plan, std::string_view rest) {
                return atRequest(plan, rest, &FaultPlan::silentFromRequest);
            } },
        { { "short-write@", "short-write@K", "only half of request K goes out" },
            [](FaultPlan& plan, std::string_view rest) {
                return atRequest(plan, rest, &FaultPlan::shortWriteRequest);
            } },
        { { "short-reply@", "short-reply@K", "the reply to request K is a byte short" },
            [](FaultPlan& plan, std::string_view rest) {
                return atRequest(plan, rest, &FaultPlan::shortReplyRequest);
            } },
        { { "unplug@", "unplug@K", "the cable pulled out as request K goes" },
            [](FaultPlan& plan, std::string_view rest) { return atRequest(plan, rest, &FaultPlan::unplugRequest); } },
        { { "unplug-after@", "unplug-after@K", "the cable pulled out after request K" },
            [](FaultPlan& plan, std::string_view rest) {
                return atRequest(plan, rest, &FaultPlan::unplugAfterRequest);
            } },
        { { "open-refused", "open-refused", "the pedal is there but cannot be opened" },
            [](FaultPlan& plan, std::string_view rest) {
                // The prefix is the whole word here, so a remainder, as in "open-refused@3", makes
                // it malformed.
                if (!rest.empty())
                    return false;
                plan.openRefused = true;
                return true;
            } },
        { { "interrupt@", "interrupt@K", "Ctrl+C (SIGINT) once request K is in" },
            [](FaultPlan& plan, std::string_view rest) { return signalAt(plan, rest, SIGINT); } },
        { { "terminate@", "terminate@K", "SIGTERM once request K is in" },
            [](FaultPlan& plan, std::string_view rest) { return signalAt(plan, rest, SIGTERM); } },
#if defined(SIGHUP)
        // A closed terminal; Windows has no such signal.
        { { "hangup@", "hangup@K", "SIGHUP once request K is in" },
            [](FaultPlan& plan, std::string_view rest) { return signalAt(plan, rest, SIGHUP); } },
#endif
    };
    return table;
}

const std::vector<FaultPlan::Word>& FaultPlan::words()
{
    // Built once, on first use. The copied words point at string literals, so they stay valid.
    static const std::vector<Word> all = [] {
        std::vector<Word> list;
        for (const Form& form : forms())
            list.push_back(form.word);
        return list;
    }();
    return all;
}

bool FaultPlan::addWord(std::string_view word)
{
    // A matching prefix is not enough: when `add` refuses the rest, the search goes on. "crc:0" is
    // refused by both "crc:" rows and ends as false.
    for (const Form& form : forms())
        if (word.substr(0, form.word.prefix.size()) == form.word.prefix
            && form.add(*this, word.substr(form.word.prefix.size())))
            return true;
    return false;
}

std::optional<FaultPlan> FaultPlan::parse(const std::vector<std::string>& words, std::string& badWord)
{
    FaultPlan plan;
    for (const std::string& word : words) {
        // Stops at the first malformed word and drops the partial plan. On success `badWord` is
        // not touched.
        if (!plan.addWord(word)) {
            badWord = word;
            return std::nullopt;
        }
    }
    return plan;
}

bool FaultPlan::addCounted(std::string_view rest, int& count, long& fromRequest)
{
    // Without "@K" the fault starts at the first request.
    long from = 1;
    // Splits at the first "@": "2@5" gives request 5 and count 2, while "2@5@6" fails because
    // "5@6" is not a number.
    if (const auto at = rest.find('@'); at != std::string_view::npos) {
        const auto request = positiveNumber(rest.substr(at + 1));
        if (!request)
            return false;
        from = *request;
        rest = rest.substr(0, at);
    }
    const auto more = positiveNumber(rest);
    if (!more)
        return false;
    // Stored only once both numbers are valid. The counts add up, but the start is replaced for
    // the whole sum: "crc:2@5" followed by "crc:1" leaves three replies, from request 1 on.
    count = addCount(count, *more);
    fromRequest = from;
    return true;
}

bool FaultPlan::take(int& count, long fromRequest, long requestNumber)
{
    // A request before the start uses nothing up. With a count of 2 from request 5, a call for 4
    // gives false, calls for 5 and 6 give true, and one for 7 gives false.
    if (count == 0 || requestNumber < fromRequest)
        return false;
    --count;
    return true;
}

bool FaultPlan::takeCrcCorruption(long requestNumber)
{
    return take(corruptCrcReplies, corruptCrcFromRequest, requestNumber);
}

bool FaultPlan::takeErrorStatus(long requestNumber)
{
    return take(errorStatusReplies, errorStatusFromRequest, requestNumber);
}

bool FaultPlan::isSilentAt(long requestNumber) const
{
    // An empty request means the fault was not asked for. Silence lasts from its request on, while
    // the tests below match a single request.
    return silentFromRequest && requestNumber >= *silentFromRequest;
}

bool FaultPlan::isShortWriteAt(long requestNumber) const
{
    return shortWriteRequest && requestNumber == *shortWriteRequest;
}

int FaultPlan::signalAt(long requestNumber) const
{
    return signalRequest && requestNumber == *signalRequest ? signalNumber : 0;
}

bool FaultPlan::isShortReplyAt(long requestNumber) const
{
    return shortReplyRequest && requestNumber == *shortReplyRequest;
}

bool FaultPlan::isUnpluggedAt(long requestNumber) const
{
    return unplugRequest && requestNumber == *unplugRequest;
}

bool FaultPlan::isUnpluggedAfter(long requestNumber) const
{
    return unplugAfterRequest && requestNumber == *unplugAfterRequest;
}

} // namespace calyra
