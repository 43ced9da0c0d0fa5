/*
 * Runs a child process with a merged environment and captures its two output streams in unnamed
 * temporary files. The constructor forks and starts the program; isRunning polls and reaps it,
 * finish waits or kills, and stop sends SIGTERM first. Files rather than pipes mean a program with
 * much output never blocks waiting for the parent to read. The ended flag records that the child
 * was reaped, after which its pid must not be signalled or waited for.
 */
#include "tests/support/rig/ProgramRun.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace calyra::test {

namespace {

int anonymousFile()
{
    std::FILE* file = std::tmpfile();
    if (file == nullptr)
        throw std::runtime_error("no temporary file for a program's output");
    // The duplicate descriptor keeps the file alive after fclose; tmpfile's file has no name left
    // to open it by.
    const int fd = ::dup(::fileno(file));
    std::fclose(file);
    return fd;
}

} // namespace

ProgramRun::ProgramRun(std::vector<std::string> command, const Environment& changes, const std::string& workingFolder)
    : outFile(anonymousFile())
    , errFile(anonymousFile())
{
    // One entry per name, so a change replaces the inherited value instead of adding a second one.
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string word = *entry;
        // Only the first equals sign separates: "A=b=c" gives the name A and the value "b=c".
        const std::size_t equals = word.find('=');
        if (equals != std::string::npos)
            variables[word.substr(0, equals)] = word.substr(equals + 1);
    }
    for (const auto& [name, value] : changes)
        variables[name] = value;
    std::vector<std::string> words;
    for (const auto& [name, value] : variables)
        words.push_back(name + "=" + value);

    // Everything the child needs is made before it is forked: after the
    // fork only async-signal-safe calls may run.
    std::vector<char*> argv;
    // These pointers reach into command and words, so neither may be altered before the fork.
    for (std::string& word : command)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& word : words)
        envp.push_back(word.data());
    envp.push_back(nullptr);

    child = ::fork();
    // The child leaves through _exit, so the parent's exit handlers and buffered output don't run
    // twice. Code 126 means the folder couldn't be entered, 127 that the program couldn't be
    // started.
    if (child == 0) {
        ::dup2(outFile, STDOUT_FILENO);
        ::dup2(errFile, STDERR_FILENO);
        const int nothing = ::open("/dev/null", O_RDONLY);
        ::dup2(nothing, STDIN_FILENO);
        if (::chdir(workingFolder.c_str()) != 0)
            ::_exit(126);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    if (child < 0)
        throw std::runtime_error("fork failed");
}

ProgramRun::~ProgramRun()
{
    if (!ended && child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    ::close(outFile);
    ::close(errFile);
}

bool ProgramRun::isRunning()
{
    // With WNOHANG, waitpid gives 0 while the child still runs and its pid once it has been
    // reaped.
    if (!ended && ::waitpid(child, &status, WNOHANG) == child)
        ended = true;
    return !ended;
}

ProgramRun::Result ProgramRun::finish(std::chrono::milliseconds timeLimit)
{
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    Result result;
    while (isRunning() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!ended) {
        result.timedOut = true;
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        ended = true;
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = collected(outFile);
    result.err = collected(errFile);
    return result;
}

ProgramRun::Result ProgramRun::stop(std::chrono::milliseconds timeLimit)
{
    if (isRunning())
        ::kill(child, SIGTERM);
    return finish(timeLimit);
}

ProgramRun::Result ProgramRun::run(std::vector<std::string> command, const Environment& changes,
    const std::string& workingFolder, std::chrono::milliseconds timeLimit)
{
    ProgramRun program(std::move(command), changes, workingFolder);
    return program.finish(timeLimit);
}

std::string ProgramRun::collected(int fd) const
{
    std::string text;
    char chunk[4096];
    // The child shares this descriptor's file position, so pread reads from an offset of its own
    // and leaves that position alone.
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, chunk, sizeof chunk, at);
        if (got <= 0)
            break;
        text.append(chunk, static_cast<std::size_t>(got));
        at += got;
    }
    return text;
}

} // namespace calyra::test
