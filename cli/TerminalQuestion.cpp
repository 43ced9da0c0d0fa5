#include "cli/TerminalQuestion.h"

#include "platform/StopRequests.h"
#include "result/ExitCode.h"

#include <cctype>

namespace calyra {

bool TerminalQuestion::ask(const std::string& question, std::FILE* in, std::FILE* out)
{
    std::fprintf(out, "%s [y/N] ", question.c_str());
    std::fflush(out);
    // A read that a signal breaks goes on, so the stop cannot wait for Enter.
    platform::endAtOnceOnStop(exitCancelled, "\ncalyra-cli: stopped at the question. Nothing was changed.\n");
    std::string answer;
    for (int c = std::fgetc(in); c != EOF && c != '\n'; c = std::fgetc(in))
        if (std::isspace(c) == 0)
            answer += static_cast<char>(std::tolower(c));
    platform::stopAtSafePoints();
    if (answer != "y" && answer != "yes") {
        std::fputs("Nothing was changed.\n", out);
        return false;
    }
    return true;
}

} // namespace calyra
