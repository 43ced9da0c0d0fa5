#include "presets/LocalPresetListReader.h"

#include "files/RegularFile.h"
#include "platform/FileAccess.h"

#include <cstdio>
#include <memory>

namespace calyra {

namespace {

using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The lines of `text`, each without "\n" and a "\r" before it. The piece
// after the last break is a line when the file ends there, and left out when
// the file was cut there.
std::vector<std::string> splitLines(const std::string& text, bool lastPieceIsWhole)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos && !lastPieceIsWhole)
            break;
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

} // namespace

Outcome LocalPresetListReader::read(const std::filesystem::path& listFile, Lines& lines)
{
    if (const Outcome regular = checkRegularFile(listFile); !regular.succeeded())
        return regular;
    FileHandle list(platform::openFile(listFile, "rb"), &std::fclose);
    if (!list)
        return Outcome::failure(Status::badFile, listFile.string() + ": cannot be opened");
    // One byte more than the longest list tells a longer file apart.
    std::string text(maxListBytes + 1, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), list.get()));
    if (std::ferror(list.get()))
        return Outcome::failure(Status::badFile, listFile.string() + ": cannot be read");
    lines.cut = text.size() > maxListBytes;
    if (lines.cut)
        text.resize(maxListBytes);
    lines.lines = splitLines(text, !lines.cut);
    return Outcome::success();
}

} // namespace calyra
