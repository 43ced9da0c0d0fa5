#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace calyra::test {

// A program started as a user starts it, with some variables of the
// environment changed; its standard output and error are kept apart.
class ProgramRun {
public:
    struct Result {
        // The exit code, or -1 when the program was killed (or ran out of time).
        int exitCode = -1;
        bool timedOut = false;
        std::string out;
        std::string err;
    };

    using Environment = std::vector<std::pair<std::string, std::string>>;

    // Starts `command` (its first word the program's path) in `workingFolder`.
    ProgramRun(std::vector<std::string> command, const Environment& changes, const std::string& workingFolder);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool isRunning();
    // Waits for the program to end; kills it when the time is up.
    Result finish(std::chrono::milliseconds timeLimit);
    // Asks the program to end (SIGTERM), as closing its window does, and waits.
    Result stop(std::chrono::milliseconds timeLimit);

    // Runs `command` to its end.
    static Result run(std::vector<std::string> command, const Environment& changes, const std::string& workingFolder,
        std::chrono::milliseconds timeLimit = std::chrono::seconds(20));

private:
    std::string collected(int fd) const;

    pid_t child = -1;
    int outFile = -1;
    int errFile = -1;
    bool ended = false;
    int status = 0;
};

} // namespace calyra::test
