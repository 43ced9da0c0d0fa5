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

} // namespace

TitleBytes PresetTitleText::fromText(const std::string& utf8)
{
    TitleBytes title;
    title.fill(' ');
    std::size_t used = 0;
    while (used < utf8.size()) {
        const std::size_t length = characterLength(static_cast<std::uint8_t>(utf8[used]));
        if (used + length > titleSize || used + length > utf8.size())
            break;
        std::copy_n(utf8.begin() + static_cast<std::ptrdiff_t>(used), length, title.begin() + static_cast<std::ptrdiff_t>(used));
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
    const std::size_t firstLength = std::min(characterLength(static_cast<std::uint8_t>(label[0])), label.size());
    return fromText(label.substr(firstLength));
}

std::string PresetTitleText::trimmed(const TitleBytes& title)
{
    std::string text(title.begin(), std::find(title.begin(), title.end(), std::uint8_t { 0 }));
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

TitleBytes PresetTitleText::at(const std::uint8_t* bytes)
{
    TitleBytes title {};
    std::copy_n(bytes, title.size(), title.begin());
    return title;
}

TitleBytes PresetTitleText::ofOnePreset(const OnePresetImage& image)
{
    return at(image.data() + PresetImageLayout::onePresetTitleOffset);
}

} // namespace calyra
