#pragma once

#include <cstdio>

namespace calyra {

// True when `stream` goes to a terminal rather than a file or a pipe. The
// one place where the command line asks the system about its streams.
bool isTerminal(std::FILE* stream);

} // namespace calyra
