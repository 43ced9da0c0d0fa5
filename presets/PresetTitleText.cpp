/*
 * Converts between a title's fixed bytes and the text shown or typed for it. check decodes each
 * character strictly and refuses bad text with a reason, while fromText only steps by character
 * length and keeps what fits, so text that must not be altered has to pass check first. labelText
 * and fromLabelText are a pair built around one leading character.
 */
#include "presets/PresetTitleText.h"

#include <algorithm>

namespace calyra {

namespace {

// Bytes of the UTF-8 character that starts with `lead`; 1 for a stray
// continuation byte, so that broken text still moves on.
std::size_t characterLength(std::uint8_t lead)
{
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// The code point of the whole UTF-8 character at `at`, and its length; a
// length of 0 for a broken, overlong or surrogate sequence.
std::size_t decodeCharacter(const std::string& text, std::size_t at, std::uint32_t& codePoint)
{
    const auto lead = static_cast<std::uint8_t>(text[at]);
    // Leads 0x80 to 0xC1 and those from 0xF5 up are refused: they are continuation bytes, could
    // only start overlong forms, or lie beyond U+10FFFF.
    const std::size_t length = lead < 0x80 ? 1 : (lead >= 0xC2 && lead < 0xF5) ? characterLength(lead) : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    const std::uint32_t leadBits = std::uint32_t { lead };
    // The mask strips the length marker from the lead: for C3 A9 it is 0x1F, leaving 3, and the
    // next byte's six bits make it 0xE9.
    codePoint = length == 1 ? leadBits : leadBits & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const std::uint32_t next = static_cast<std::uint8_t>(text[at + i]);
        if ((next & 0xC0u) != 0x80u)
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    // Indexed by length, the smallest code point that needs that many bytes: E0 80 80 decodes to
    // 0, below 0x800, and is refused as overlong.
    constexpr std::uint32_t smallestOfLength[] = { 0, 0, 0x80, 0x800, 0x10000 };
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < smallestOfLength[length] || surrogate || codePoint > 0x10FFFF)
        return 0;
    return length;
}

bool isControl(std::uint32_t codePoint)
{
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

} // namespace

Outcome PresetTitleText::check(const std::string& text)
{
    for (std::size_t at = 0; at < text.size();) {
        std::uint32_t codePoint = 0;
        const std::size_t length = decodeCharacter(text, at, codePoint);
        if (length == 0)
            return Outcome::failure(Status::refused, "the title is not valid UTF-8 text");
        if (isControl(codePoint))
            return Outcome::failure(Status::refused,
                "the title holds a control character (a tab, a line break, an escape...); a title is plain text");
        at += length;
    }
    // Bytes count, not characters: eight two-byte letters make 16 and are refused. Coming last,
    // this test quotes only text already found to be valid and free of control characters.
    if (text.size() > titleSize)
        return Outcome::failure(Status::refused,
            "the title \"" + text + "\" is " + std::to_string(text.size()) + " bytes long; the pedal keeps at most "
                + std::to_string(titleSize));
    return Outcome::success();
}

TitleBytes PresetTitleText::fromText(const std::string& utf8)
{
    TitleBytes title;
    title.fill(' ');
    std::size_t used = 0;
    while (used < utf8.size()) {
        const std::size_t length = characterLength(static_cast<std::uint8_t>(utf8[used]));
        // With 13 bytes used, a two-byte character would reach 15, so copying stops there and the
        // last byte stays a space. The second test stops at a character the text itself ends
        // inside.
        if (used + length > titleSize || used + length > utf8.size())
            break;
        std::copy_n(utf8.begin() + static_cast<std::ptrdiff_t>(used), length,
            title.begin() + static_cast<std::ptrdiff_t>(used));
        used += length;
    }
    return title;
}

std::string PresetTitleText::labelText(const TitleBytes& title)
{
    const auto end = std::find(title.begin(), title.end(), std::uint8_t { 0 });
    return " " + std::string(title.begin(), end);
}

TitleBytes PresetTitleText::fromLabelText(const std::string& label)
{
    if (label.empty())
        return fromText({});
    // A lead byte can announce more bytes than the label has; without the limit substr would
    // throw.
    const std::size_t firstLength = std::min(characterLength(static_cast<std::uint8_t>(label[0])), label.size());
    return fromText(label.substr(firstLength));
}

std::string PresetTitleText::trimmed(const TitleBytes& title)
{
    std::string text(title.begin(), std::find(title.begin(), title.end(), std::uint8_t { 0 }));
    // Only spaces before the first zero byte are trimmed, and leading spaces stay part of the
    // title.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

TitleBytes PresetTitleText::at(const std::uint8_t* bytes)
{
    // Copies a fixed 14 bytes without looking for an end, so the caller must point at that many
    // readable bytes.
    TitleBytes title {};
    std::copy_n(bytes, title.size(), title.begin());
    return title;
}

TitleBytes PresetTitleText::ofOnePreset(const OnePresetImage& image)
{
    return at(image.data() + PresetImageLayout::onePresetTitleOffset);
}

} // namespace calyra
