#pragma once

#include "cli/CliApp.h"

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

namespace calyra::test {

// What one run of calyra-cli gave: its exit code and its standard output.
struct CliRun {
    int exitCode;
    std::string out;
};

inline std::string wholeStream(std::FILE* stream)
{
    std::rewind(stream);
    std::string text;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, stream)) > 0;)
        text.append(chunk, got);
    return text;
}

inline CliRun runCli(const std::vector<std::string>& words)
{
    std::FILE* out = std::tmpfile();
    const int exitCode = CliApp::run(words, out);
    const std::string text = wholeStream(out);
    std::fclose(out);
    return { exitCode, text };
}

// The run's standard error, caught in a file for as long as it lasts.
class CapturedStandardError {
public:
    CapturedStandardError()
        : file(std::tmpfile())
        , saved(::dup(::fileno(stderr)))
    {
        std::fflush(stderr);
        ::dup2(::fileno(file), ::fileno(stderr));
    }
    ~CapturedStandardError()
    {
        if (saved >= 0)
            release();
        std::fclose(file);
    }
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;

    std::string release()
    {
        std::fflush(stderr);
        ::dup2(saved, ::fileno(stderr));
        ::close(saved);
        saved = -1;
        return wholeStream(file);
    }

private:
    std::FILE* file;
    int saved;
};

} // namespace calyra::test
