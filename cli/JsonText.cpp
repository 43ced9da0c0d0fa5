#include "cli/JsonText.h"

#include <cstdio>

namespace calyra {

namespace {

// The length of the well-formed UTF-8 sequence at `at`, or 0 when the bytes
// there are not one (a lone continuation byte, a title cut in the middle of
// a character).
std::size_t utf8SequenceLength(const std::string& bytes, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4
        : lead >= 0xE0                                      ? 3
        : lead >= 0xC2 && lead < 0xE0                       ? 2
                                                            : 0;
    if (length == 0 || lead > 0xF4 || at + length > bytes.size())
        return 0;
    for (std::size_t next = at + 1; next < at + length; ++next)
        if ((static_cast<unsigned char>(bytes[next]) & 0xC0) != 0x80)
            return 0;
    return length;
}

void appendEscaped(std::string& text, unsigned char byte)
{
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
    text += escaped;
}

} // namespace

std::string jsonString(const std::string& bytes)
{
    std::string text = "\"";
    for (std::size_t at = 0; at < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte == '"' || byte == '\\') {
            text += '\\';
            text += bytes[at++];
        } else if (byte >= 0x20 && byte < 0x7F) {
            text += bytes[at++];
        } else if (const std::size_t length = byte >= 0x80 ? utf8SequenceLength(bytes, at) : 0; length > 0) {
            text.append(bytes, at, length);
            at += length;
        } else {
            appendEscaped(text, byte);
            ++at;
        }
    }
    return text + "\"";
}

} // namespace calyra
