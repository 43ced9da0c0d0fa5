#pragma once

#include "cli/CliSession.h"

namespace calyra {

// `library-update` and `factory-reset`: the library files come from "bin"
// under the working directory.
class LibraryCommand {
public:
    static int runLibraryUpdate(CliSession& session);
    static int runFactoryReset(CliSession& session);
};

} // namespace calyra
