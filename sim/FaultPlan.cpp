#include "sim/FaultPlan.h"

#include <charconv>
#include <limits>

namespace calyra {

namespace {

// A whole positive decimal number, nothing before or after it.
std::optional<long> positiveNumber(std::string_view text)
{
    long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < 1)
        return std::nullopt;
    return value;
}

// The number after `prefix` when `word` starts with it.
std::optional<long> numberAfter(std::string_view word, std::string_view prefix)
{
    if (word.substr(0, prefix.size()) != prefix)
        return std::nullopt;
    return positiveNumber(word.substr(prefix.size()));
}

int addCount(int count, long more)
{
    const long sum = static_cast<long>(count) + more;
    return sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum);
}

} // namespace

bool FaultPlan::addWord(std::string_view word)
{
    if (word == "open-refused") {
        openRefused = true;
        return true;
    }
    if (addCountedWord(word, "crc:", corruptCrcReplies, corruptCrcFromRequest))
        return true;
    if (addCountedWord(word, "status:", errorStatusReplies, errorStatusFromRequest))
        return true;
    if (const auto request = numberAfter(word, "timeout@")) {
        silentFromRequest = request;
        return true;
    }
    if (const auto request = numberAfter(word, "short-write@")) {
        shortWriteRequest = request;
        return true;
    }
    if (const auto request = numberAfter(word, "short-reply@")) {
        shortReplyRequest = request;
        return true;
    }
    if (const auto request = numberAfter(word, "unplug@")) {
        unplugRequest = request;
        return true;
    }
    if (const auto request = numberAfter(word, "unplug-after@")) {
        unplugAfterRequest = request;
        return true;
    }
    return false;
}

std::optional<FaultPlan> FaultPlan::parse(const std::vector<std::string>& words, std::string& badWord)
{
    FaultPlan plan;
    for (const std::string& word : words) {
        if (!plan.addWord(word)) {
            badWord = word;
            return std::nullopt;
        }
    }
    return plan;
}

bool FaultPlan::addCountedWord(std::string_view word, std::string_view prefix, int& count, long& fromRequest)
{
    if (word.substr(0, prefix.size()) != prefix)
        return false;
    std::string_view rest = word.substr(prefix.size());
    long from = 1;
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
    count = addCount(count, *more);
    fromRequest = from;
    return true;
}

bool FaultPlan::take(int& count, long fromRequest, long requestNumber)
{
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
    return silentFromRequest && requestNumber >= *silentFromRequest;
}

bool FaultPlan::isShortWriteAt(long requestNumber) const
{
    return shortWriteRequest && requestNumber == *shortWriteRequest;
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
