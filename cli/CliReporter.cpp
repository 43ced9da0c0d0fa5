#include "cli/CliReporter.h"

#include "platform/StopRequests.h"

#include <algorithm>
#include <cstring>

namespace calyra {

namespace {

constexpr int barWidth = 30;
constexpr int phaseWidth = 32;

bool isPercentText(const char* text)
{
    const std::size_t length = std::strlen(text);
    return length > 0 && text[length - 1] == '%';
}

int percentOf(double value)
{
    return static_cast<int>(std::clamp(value, 0.0, 1.0) * 100.0);
}

// The window's status words frame a phase in dashes ("- Updating (Phase 1) -");
// a line on the terminal shows the words alone.
std::string phaseWords(std::string text)
{
    if (text.size() > 4 && text.rfind("- ", 0) == 0 && text.compare(text.size() - 2, 2, " -") == 0)
        return text.substr(2, text.size() - 4);
    return text;
}

} // namespace

CliReporter::CliReporter(std::FILE* stream, ProgressStyle style)
    : stream(stream)
    , style(style)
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
    // After Ctrl+C the command says itself where the pedal stands; a flow's
    // box about the exchange the stop refused would only mislead.
    if (platform::stopRequested())
        return;
    endProgressLine();
    std::fprintf(stream, "%s: %s\n", title.c_str(), message.c_str());
}

void CliReporter::setStatus(double value, const char* text, std::uint32_t)
{
    if (text[0] == '\0')
        return;
    if (!isPercentText(text)) {
        switchPhase(phaseWords(text));
        showPhase();
    } else if (style == ProgressStyle::bar) {
        lastProgress = value;
        drawBar(value);
    } else {
        lastProgress = value;
        writePercentLine(value);
    }
}

void CliReporter::beginPhase(const std::string& words)
{
    lastProgress = 0.0;
    switchPhase(words);
}

// A final word of the flow ("Restore error.") keeps the progress seen so far.
void CliReporter::switchPhase(const std::string& words)
{
    if (words == phase)
        return;
    phase = words;
    lastTenth = -1;
}

void CliReporter::showPhase()
{
    if (style == ProgressStyle::lines) {
        std::fprintf(stream, "%s\n", phase.c_str());
        return;
    }
    std::fprintf(stream, "\r%-*s", phaseWidth + barWidth + 8, phase.c_str());
    std::fflush(stream);
    progressLineOpen = true;
}

void CliReporter::drawBar(double value)
{
    const int percent = percentOf(value);
    const int filled = percent * barWidth / 100;
    // The phase is padded so that a shorter one covers a longer one's words.
    std::fprintf(stream, "\r%-*s %3d%% [%s%s]", phaseWidth, phase.c_str(), percent,
        std::string(static_cast<std::size_t>(filled), '#').c_str(),
        std::string(static_cast<std::size_t>(barWidth - filled), '.').c_str());
    std::fflush(stream);
    progressLineOpen = true;
}

void CliReporter::writePercentLine(double value)
{
    const int tenth = percentOf(value) / 10;
    if (tenth == lastTenth)
        return;
    lastTenth = tenth;
    std::fprintf(stream, "%s%s%d%%\n", phase.c_str(), phase.empty() ? "" : " ", tenth * 10);
}

void CliReporter::endProgressLine()
{
    if (!progressLineOpen)
        return;
    std::fputc('\n', stream);
    progressLineOpen = false;
}

} // namespace calyra
