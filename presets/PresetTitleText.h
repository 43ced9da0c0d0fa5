#pragma once

#include "device/PresetImageLayout.h"
#include "result/Outcome.h"

#include <array>
#include <cstdint>
#include <string>

namespace calyra {

using TitleBytes = std::array<std::uint8_t, PresetImageLayout::titleSize>;

// How a preset's 14-byte title and the text the user sees and types relate.
// The pedal stores bytes; the list shows them as UTF-8 text after one space.
class PresetTitleText {
public:
    static constexpr std::size_t titleSize = PresetImageLayout::titleSize;

    // Why `text` cannot be a title (Status::refused), or success: the one
    // rule of the window's field and the command line. A title is whole
    // UTF-8 (no broken, overlong or surrogate sequence), holds no control
    // character (none below 0x20, no DEL, none of U+0080 to U+009F: a tab,
    // a line break or an escape sequence would break the list and reach a
    // terminal raw), and is at most 14 bytes: it is never cut.
    static Outcome check(const std::string& text);

    // A typed title: its first 14 bytes of UTF-8, padded with spaces. A
    // character that does not fit whole is left out rather than cut in two,
    // so the pedal never holds half a character.
    static TitleBytes fromText(const std::string& utf8);
    // The text a row shows for a title: a space, then the bytes up to the
    // first zero byte.
    static std::string labelText(const TitleBytes& title);
    // The title a row's text stands for: the text without its first
    // character (the space labelText adds), as a typed title.
    static TitleBytes fromLabelText(const std::string& label);
    // The title as plain text: up to the first zero byte, trailing spaces dropped.
    static std::string trimmed(const TitleBytes& title);
    // The 14 title bytes that start at `bytes`, inside a preset image.
    static TitleBytes at(const std::uint8_t* bytes);
    // The title that comes with a single preset read.
    static TitleBytes ofOnePreset(const OnePresetImage& image);
};

} // namespace calyra
