#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace calyra {

// `diff A B`: the presets whose title or values differ between two files,
// each a backup, a preset in JSON or a 116-byte record, key by key; exit 0
// when they are the same and 1 when they differ, as diff(1) does. No pedal
// is needed.
class DiffCommand {
public:
    // `arguments` are A and B, their count checked before.
    static int run(const std::vector<std::string>& arguments, std::FILE* out);
};

} // namespace calyra
