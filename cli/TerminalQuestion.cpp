#include "cli/TerminalQuestion.h"

#include <cctype>

namespace calyra {

bool TerminalQuestion::ask(const std::string& question, std::FILE* in, std::FILE* out)
{
    std::fprintf(out, "%s [y/N] ", question.c_str());
    std::fflush(out);
    std::string answer;
    for (int c = std::fgetc(in); c != EOF && c != '\n'; c = std::fgetc(in))
        if (std::isspace(c) == 0)
            answer += static_cast<char>(std::tolower(c));
    if (answer != "y" && answer != "yes") {
        std::fputs("Nothing was changed.\n", out);
        return false;
    }
    return true;
}

} // namespace calyra
