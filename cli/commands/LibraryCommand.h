#pragma once

#include "cli/CliSession.h"

namespace calyra {

// `library-update` and `factory-reset`: the library files come from "bin"
// under the working directory. Both make an automatic backup first.
class LibraryCommand {
public:
    static int runLibraryUpdate(CliSession& session, std::FILE* out);
    static int runFactoryReset(CliSession& session, std::FILE* out);
};

} // namespace calyra
