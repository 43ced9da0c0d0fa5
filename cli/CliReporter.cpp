#include "cli/CliReporter.h"

#include "cli/TerminalWording.h"
#include "platform/StopRequests.h"

#include <algorithm>
#include <cstring>

namespace calyra {

namespace {

constexpr int barWidth = 30;
constexpr int phaseWidth = 32;
// The bar line: the phase, a space, "100%", a space and the bar in brackets.
constexpr int barLineWidth = phaseWidth + 6 + barWidth + 2;

bool isPercentText(const char* text)
{
    const std::size_t length = std::strlen(text);
    return length > 0 && text[length - 1] == '%';
}

// Whole percents; a sum of steps that falls a hair short of 1 (ten tenths
// make 0.9999999999999999) is the whole, so a finished phase shows 100.
int percentOf(double value)
{
    constexpr double hair = 1e-9;
    return static_cast<int>(std::clamp(value + hair, 0.0, 1.0) * 100.0);
}

// The window's status words frame a phase in dashes ("- Updating (Phase 1) -");
// a line on the terminal shows the words alone.
std::string phaseWords(std::string text)
{
    if (text.size() > 4 && text.rfind("- ", 0) == 0 && text.compare(text.size() - 2, 2, " -") == 0)
        return text.substr(2, text.size() - 4);
    return text;
}

// A status-log line is its time stamp ("[09:05:03]:  " or "[09:05:03] :  ")
// and its message; the stamp's length, or 0 for a line without one.
std::size_t stampLength(const std::string& line)
{
    if (line.empty() || line[0] != '[')
        return 0;
    for (const char* end : { "]:  ", "] :  " })
        if (const std::size_t at = line.find(end); at != std::string::npos)
            return at + std::strlen(end);
    return 0;
}

// A failure's words that send the user to the cable or the power switch:
// after a stop, an exchange refused, a connection not opened or a restart not
// waited for are no fault of either.
bool blamesTheConnection(const std::string& message)
{
    for (const char* words : { "Can't connect to pedal", "Pedal is not found", "Pedal was found, but unresponsive",
             "> Recycle power to your pedal" })
        if (message.rfind(words, 0) == 0)
            return true;
    return message.find("USB") != std::string::npos;
}

} // namespace

CliReporter::CliReporter(std::FILE* output, ProgressStyle progressStyle, Detail shown)
    : stream(output)
    , style(progressStyle)
    , detail(shown)
{
}

CliReporter::~CliReporter()
{
    endProgressLine();
}

void CliReporter::appendLog(const std::string& line)
{
    const std::size_t stamp = stampLength(line);
    std::string message = line.substr(stamp);
    if (!message.empty() && message.back() == '\n')
        message.pop_back();
    // A stop the user asked for is no fault of the USB connection: the
    // command says itself where the stop left the pedal.
    if (platform::stopRequested() && blamesTheConnection(message))
        return;
    if (const auto words = TerminalWording::reworded(message))
        writeLine(line.substr(0, stamp) + *words + "\n");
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
    if (const auto words = TerminalWording::reworded(message))
        writeLine(title + ": " + *words + "\n");
}

void CliReporter::writeLine(const std::string& line)
{
    if (detail == Detail::failuresOnly) {
        heldLines += line;
        return;
    }
    endProgressLine();
    std::fputs(line.c_str(), stream);
}

void CliReporter::tellHeldLines()
{
    std::fputs(heldLines.c_str(), stream);
    heldLines.clear();
}

void CliReporter::setStatus(double fraction, const char* text)
{
    // A phase shows with its first percent; words without one ("Backup
    // complete", "Write error.") are the window's status bar alone.
    if (text[0] == '\0' || detail == Detail::failuresOnly)
        return;
    if (!isPercentText(text)) {
        switchPhase(phaseWords(text));
    } else if (style == ProgressStyle::bar) {
        lastProgress = fraction;
        drawBar(fraction);
    } else {
        lastProgress = fraction;
        writePercentLine(fraction);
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
    if (percent == 100)
        clearBar();
}

// A finished phase leaves no bar behind: the next line, or the command's
// answer on standard output, starts at the beginning of a clean line.
void CliReporter::clearBar()
{
    std::fprintf(stream, "\r%*s\r", barLineWidth, "");
    std::fflush(stream);
    progressLineOpen = false;
}

void CliReporter::writePercentLine(double value)
{
    const int tenth = percentOf(value) / 10;
    if (tenth == lastTenth)
        return;
    lastTenth = tenth;
    std::fprintf(stream, "%s%s%d%%\n", phase.c_str(), phase.empty() ? "" : " ", tenth * 10);
}

void CliReporter::finishPhase()
{
    if (progressLineOpen)
        clearBar();
}

void CliReporter::endProgressLine()
{
    if (!progressLineOpen)
        return;
    std::fputc('\n', stream);
    progressLineOpen = false;
}

} // namespace calyra
