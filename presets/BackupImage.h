#pragma once

#include "presets/BackupLayout.h"
#include "result/Outcome.h"

#include <array>
#include <cstdint>

namespace calyra {

// The whole 9227-byte image of a backup file, assembled in memory so that it
// can be written in one piece. A fresh image has the magic, zeroed preset
// slots and titles of spaces.
class BackupImage {
public:
    using Bytes = std::array<std::uint8_t, BackupLayout::fileSize>;

    BackupImage();

    // An image holding the two halves and the title of every preset of a body
    // read from the pedal; the unused slot bytes become 0 and the two bytes
    // after each title become spaces, whatever the body held there.
    static BackupImage fromBody(const BackupBody& body);

    // A preset outside 0..63 or a half not 0 or 1 is refused, and the image
    // stays as it was.
    Outcome setHalf(int preset, int half, const std::uint8_t* bytes58);
    Outcome setTitle(int preset, const std::uint8_t* bytes14);

    const Bytes& bytes() const noexcept { return image; }

private:
    Bytes image {};
};

} // namespace calyra
