#include "cli/CompletionScript.h"
#include "files/AtomicFileWriter.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

// calyra-cli-completion FIXED_PART SCRIPT: writes calyra-cli's bash
// completion, its fixed part with the words of the program's tables written
// in; run when the program is built.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: calyra-cli-completion FIXED_PART SCRIPT\n", stderr);
        return 64;
    }
    std::ifstream fixedPart(argv[1], std::ios::binary);
    std::ostringstream text;
    text << fixedPart.rdbuf();
    const std::string script = calyra::CompletionScript::written(text.str());
    if (!fixedPart || script.empty()) {
        std::fprintf(
            stderr, "calyra-cli-completion: %s is not the completion's fixed part with its marker line\n", argv[1]);
        return 65;
    }
    const calyra::Outcome saved = calyra::AtomicFileWriter::replace(
        argv[2], reinterpret_cast<const std::uint8_t*>(script.data()), script.size());
    if (!saved.succeeded()) {
        std::fprintf(stderr, "calyra-cli-completion: %s\n", saved.context().c_str());
        return 73;
    }
    return 0;
}
