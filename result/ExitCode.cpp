/*
 * Gives each exit code its wording and lays out chosen codes as a help section. exitStatusText()
 * takes its texts from exitCodeMeaning(), so a changed meaning reflows by itself.
 */
#include "result/ExitCode.h"

namespace calyra {

const char* exitCodeMeaning(ExitCode code)
{
    switch (code) {
    case exitSuccess:
        return "success";
    // exitDifferent has the same value, 1, so this text covers both; a second case for it would
    // not compile.
    case exitDataError:
        return "a data error that persisted through all attempts; for diff: the presets differ";
    case exitPedalError:
        return "pedal not found, not opened, or a transport failure";
    case exitFileError:
        return "a file missing, unreadable, not a regular file or not of the expected kind";
    case exitFileWriteError:
        return "a file that could not be written";
    case exitFileInUse:
        return "the backup file in the pedal's place is in use by another Calyra program";
    case exitUsage:
        return "bad usage: unknown command or option, wrong arguments, or two or more pedals attached and none named";
    case exitNoWindow:
        return "this system cannot show the window: no display answers, too old a Windows, or no display adapter "
               "that can draw it";
    case exitCancelled:
        return "stopped by the user";
    }
    return "";
}

std::string exitStatusText(std::initializer_list<ExitCode> codes)
{
    constexpr std::size_t meaningColumn = 8;
    constexpr std::size_t lineWidth = 80;
    std::string text = "Exit status:\n";
    for (const ExitCode code : codes) {
        std::string line = "  " + std::to_string(code);
        line.resize(meaningColumn, ' ');
        // Counts the current output line only, since `line` may already hold several wrapped ones.
        std::size_t lineLength = meaningColumn;
        const std::string meaning = exitCodeMeaning(code);
        for (std::size_t start = 0; start < meaning.size();) {
            std::size_t end = meaning.find(' ', start);
            if (end == std::string::npos)
                end = meaning.size();
            const std::size_t wordLength = end - start;
            // The 1 is the space before the word: at length 75 a 4-letter word ends at 80 and
            // stays, a 5-letter one wraps. The first word of a line is placed without a width
            // check, so an overlong word stays whole rather than wrapping forever.
            if (lineLength > meaningColumn && lineLength + 1 + wordLength > lineWidth) {
                line += "\n" + std::string(meaningColumn, ' ');
                lineLength = meaningColumn;
            } else if (lineLength > meaningColumn) {
                line += ' ';
                ++lineLength;
            }
            line += meaning.substr(start, wordLength);
            lineLength += wordLength;
            // Skips the space; after the last word this passes the end and stops the loop.
            start = end + 1;
        }
        text += line + "\n";
    }
    return text;
}

} // namespace calyra
