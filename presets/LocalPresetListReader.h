#pragma once

#include "result/Outcome.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace calyra {

// Reads the local preset list file as lines, never further than a list the
// window shows can reach: the file is shared with another program and may be
// anything, so neither its size nor its line lengths decide how much is read.
class LocalPresetListReader {
public:
    // The most entries the window shows, and the longest line one may take.
    static constexpr std::size_t maxEntries = 1000;
    static constexpr std::size_t maxLineBytes = 127;
    // What a list of that many full lines takes, each ended by "\r\n": no
    // list the window can show is longer.
    static constexpr std::size_t maxListBytes = maxEntries * (maxLineBytes + 2);

    struct Lines {
        // Each line as written, without its line break; a line longer than
        // maxLineBytes is kept whole, never split into two.
        std::vector<std::string> lines;
        // The file goes on past maxListBytes: what follows was not read.
        bool cut = false;
    };

    // A list that is missing, not a regular file or unreadable is a failure
    // with its reason; anything else reads.
    static Outcome read(const std::filesystem::path& listFile, Lines& lines);
};

} // namespace calyra
