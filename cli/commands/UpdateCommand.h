#pragma once

#include "cli/CliSession.h"
#include "update/FirmwareVersionStep.h"

#include <cstdio>
#include <string>
#include <vector>

namespace calyra {

// `update FILE [--allow-older] [--allow-reinstall]`: the whole firmware
// update: bootloader request, wait, program, verify, record the version,
// reboot and reconnect. A package older than the installed firmware, or the
// same, is refused without the option that allows it.
class UpdateCommand {
public:
    // A one-line reason when the words are not FILE and the two options.
    static std::string checkArguments(const std::vector<std::string>& arguments);
    static int run(CliSession& session, const std::vector<std::string>& arguments, std::FILE* out);

private:
    struct Request {
        std::string packageFile;
        bool allowOlder = false;
        bool allowReinstall = false;
    };

    static bool parse(const std::vector<std::string>& arguments, Request& request, std::string& error);
    // exitUsage, said on standard error, when the step is one the request does not allow.
    static int refusedStep(const FirmwareVersionStep& step, const Request& request);
};

} // namespace calyra
