// What the window costs to start, against a bare window of the same size:
// the CPU time (user and system) and the peak memory of whole processes, each
// started afresh, opening its window, saving a picture of it and ending. Run
// under an X server (xvfb-run) on a computer with no pedal attached: the
// program starts as a musician first meets it, looks for the pedal and finds
// none. One more face connects to the simulated pedal and reads its 64
// presets, to show what the connection adds.
//
//   calyra_startup_bench [RUNS]
//
// Each figure is the median of RUNS runs (5 unless given). A run starts each
// face and its bare window one after the other, so a machine that slows down
// or speeds up between runs weighs on both sides of a ratio alike.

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

struct Face {
    const char* name;
    std::vector<std::string> calyra;
    std::vector<std::string> bare;
    const char* target;
};

struct Costs {
    std::vector<double> cpuMs;
    std::vector<double> peakMiB;

    void add(const Cost& cost)
    {
        cpuMs.push_back(cost.cpuMs);
        peakMiB.push_back(cost.peakMiB);
    }
};

bool measureInto(const std::vector<std::string>& arguments, Costs& costs)
{
    Cost one;
    if (!measure(arguments, one)) {
        std::fprintf(stderr, "calyra_startup_bench: %s did not run to its end\n", arguments[0].c_str());
        return false;
    }
    costs.add(one);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string picture = "/tmp/calyra-startup-bench-" + std::to_string(getpid()) + ".png";
    const std::vector<std::string> bareStartUp { BARE_WINDOW_PROGRAM, "760", "355", picture };
    const std::vector<std::string> bareEditor { BARE_WINDOW_PROGRAM, "1100", "710", picture };
    const std::vector<Face> faces {
        { "start-up face, 760 x 355", { CALYRA_PROGRAM, "--screenshot", picture }, bareStartUp, "1.30x" },
        { "editor view, 1100 x 710", { CALYRA_PROGRAM, "--editor", "--screenshot", picture }, bareEditor, "1.60x" },
        { "start-up, simulated pedal", { CALYRA_PROGRAM, "--simulate", "--screenshot", picture }, bareStartUp, "" },
    };
    std::vector<Costs> program(faces.size());
    std::vector<Costs> bare(faces.size());
    bool allRan = true;
    for (int run = 0; run < runs && allRan; ++run)
        for (std::size_t face = 0; face < faces.size() && allRan; ++face)
            allRan = measureInto(faces[face].calyra, program[face]) && measureInto(faces[face].bare, bare[face]);
    if (allRan) {
        std::printf("%-26s %9s %9s %7s %9s %9s %7s %7s\n", "median of runs", "CPU ms", "bare ms", "ratio", "peak MiB",
            "bare MiB", "ratio", "target");
        for (std::size_t face = 0; face < faces.size(); ++face) {
            const double cpuMs = median(program[face].cpuMs);
            const double bareCpuMs = median(bare[face].cpuMs);
            const double peakMiB = median(program[face].peakMiB);
            const double barePeakMiB = median(bare[face].peakMiB);
            std::printf("%-26s %9.1f %9.1f %6.2fx %9.1f %9.1f %6.2fx %7s\n", faces[face].name, cpuMs, bareCpuMs,
                cpuMs / bareCpuMs, peakMiB, barePeakMiB, peakMiB / barePeakMiB, faces[face].target);
        }
    }
    std::remove(picture.c_str());
    const std::string removeHome = "rm -rf '/tmp/calyra-startup-bench-home-" + std::to_string(getpid()) + "'";
    if (std::system(removeHome.c_str()) != 0)
        allRan = false;
    return allRan ? 0 : 1;
}
