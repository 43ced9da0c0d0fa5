#include "cli/CliReporter.h"

namespace calyra {

CliReporter::CliReporter(std::FILE* stream)
    : stream(stream)
{
}

CliReporter::~CliReporter()
{
    endProgressLine();
}

void CliReporter::appendLog(const std::string& line)
{
    endProgressLine();
    std::fputs(line.c_str(), stream);
}

void CliReporter::showInformation(const std::string& message)
{
    showMessage("Information", message);
}

void CliReporter::showMessage(const std::string& title, const std::string& message)
{
    endProgressLine();
    std::fprintf(stream, "%s: %s\n", title.c_str(), message.c_str());
}

void CliReporter::setStatus(double, const char* text, std::uint32_t)
{
    if (text[0] == '\0')
        return;
    std::fprintf(stream, "\r%-24s", text);
    std::fflush(stream);
    progressLineOpen = true;
}

void CliReporter::endProgressLine()
{
    if (!progressLineOpen)
        return;
    std::fputc('\n', stream);
    progressLineOpen = false;
}

} // namespace calyra
