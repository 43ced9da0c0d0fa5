#include "FaultPlan.h"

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
    if (const auto count = numberAfter(word, "crc:")) {
        corruptCrcReplies = addCount(corruptCrcReplies, *count);
        return true;
    }
    if (const auto count = numberAfter(word, "status:")) {
        errorStatusReplies = addCount(errorStatusReplies, *count);
        return true;
    }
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

bool FaultPlan::takeCrcCorruption()
{
    if (corruptCrcReplies == 0)
        return false;
    --corruptCrcReplies;
    return true;
}

bool FaultPlan::takeErrorStatus()
{
    if (errorStatusReplies == 0)
        return false;
    --errorStatusReplies;
    return true;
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

} // namespace calyra
