#pragma once

#include "result/Outcome.h"

#include <filesystem>

namespace calyra {

// Every file the program reads must be a regular file: a named pipe, a
// device or a folder would block the reader or feed it nonsense. The check
// looks at the path's status only, so it never opens (and never blocks on)
// what it checks.
Outcome checkRegularFile(const std::filesystem::path& file);

} // namespace calyra
