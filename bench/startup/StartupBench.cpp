// What the window costs to start, against a bare window of the same size:
// the CPU time (user and system) and the peak memory of whole processes, each
// started afresh, opening its window, saving a picture of it and ending. Run
// under an X server (xvfb-run); no pedal is needed, the program talks to its
// simulated pedal.
//
//   calyra_startup_bench [RUNS]
//
// Each figure is the median of RUNS runs (5 unless given).

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string scratchHome()
{
    return "/tmp/calyra-startup-bench-home-" + std::to_string(getppid());
}

struct Cost {
    double cpuMs = 0.0;
    double peakMiB = 0.0;
};

// Runs `arguments` as a child process and measures it; nothing when it could
// not start or did not end well.
bool measure(const std::vector<std::string>& arguments, Cost& cost)
{
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        // What the program prints is not part of the measure, and the folders
        // it makes go into a scratch home.
        if (std::freopen("/dev/null", "w", stdout) == nullptr)
            _exit(127);
        setenv("HOME", scratchHome().c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage {};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    const auto ms = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) * 1000.0 + static_cast<double>(time.tv_usec) / 1000.0;
    };
    cost.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    cost.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median CPU time and the median peak memory of `runs` runs.
bool medianCost(const std::vector<std::string>& arguments, int runs, Cost& cost)
{
    std::vector<double> cpu;
    std::vector<double> peak;
    for (int run = 0; run < runs; ++run) {
        Cost one;
        if (!measure(arguments, one)) {
            std::fprintf(stderr, "calyra_startup_bench: %s did not run to its end\n", arguments[0].c_str());
            return false;
        }
        cpu.push_back(one.cpuMs);
        peak.push_back(one.peakMiB);
    }
    cost = { median(cpu), median(peak) };
    return true;
}

struct Face {
    const char* name;
    std::vector<std::string> calyra;
    std::vector<std::string> bare;
};

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string picture = "/tmp/calyra-startup-bench-" + std::to_string(getpid()) + ".png";
    const std::vector<Face> faces {
        { "start-up face, 760 x 355", { CALYRA_PROGRAM, "--simulate", "--screenshot", picture },
            { BARE_WINDOW_PROGRAM, "760", "355", picture } },
        { "editor view, 1100 x 710", { CALYRA_PROGRAM, "--simulate", "--editor", "--screenshot", picture },
            { BARE_WINDOW_PROGRAM, "1100", "710", picture } },
    };
    std::printf("%-26s %12s %12s %8s %12s %12s %8s\n", "median of runs", "CPU ms", "bare ms", "ratio", "peak MiB",
        "bare MiB", "ratio");
    bool allRan = true;
    for (const Face& face : faces) {
        Cost program;
        Cost bare;
        if (!medianCost(face.calyra, runs, program) || !medianCost(face.bare, runs, bare)) {
            allRan = false;
            continue;
        }
        std::printf("%-26s %12.1f %12.1f %7.2fx %12.1f %12.1f %7.2fx\n", face.name, program.cpuMs, bare.cpuMs,
            program.cpuMs / bare.cpuMs, program.peakMiB, bare.peakMiB, program.peakMiB / bare.peakMiB);
    }
    std::remove(picture.c_str());
    const std::string removeHome = "rm -rf '/tmp/calyra-startup-bench-home-" + std::to_string(getpid()) + "'";
    if (std::system(removeHome.c_str()) != 0)
        allRan = false;
    return allRan ? 0 : 1;
}
