// calyra-emulated-pedal: one program run against a Velmora on an emulated
// USB bus, for a developer without a pedal. The program is started as a user
// starts it (no --simulate): it finds the pedal at /dev/hidraw0 through
// hidapi and libudev, and its reports reach the simulated pedal.
//
//   calyra-emulated-pedal [--bootloader] [--fault WORD]... [--log FILE] PROGRAM [ARGUMENTS...]
//
// --fault takes the simulated pedal's fault words (crc:N, timeout@K,
// unplug@K, ...); --log writes every report that crossed the node, one line
// each ("W <length> <hex>" or "R <length> <hex>"). The exit code is the
// program's.
#include "tests/support/SimulatedPedalOptions.h"
#include "tests/support/rig/PedalRig.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

int usage()
{
    std::fputs(
        "usage: calyra-emulated-pedal [--bootloader] [--fault WORD]... [--log FILE] PROGRAM [ARGUMENTS...]\n", stderr);
    return 64;
}

void writeLog(const std::string& file, const std::vector<calyra::test::EmulatedPedal::NodeReport>& reports)
{
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (out == nullptr) {
        std::perror(file.c_str());
        return;
    }
    for (const auto& report : reports) {
        std::fprintf(out, "%c %zu ", report.direction, report.bytes.size());
        for (const std::uint8_t byte : report.bytes)
            std::fprintf(out, "%02x", byte);
        std::fputc('\n', out);
    }
    std::fclose(out);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> faults;
    std::string logFile;
    auto mode = calyra::PedalFirmware::Mode::application;
    int first = 1;
    for (; first < argc && argv[first][0] == '-'; ++first) {
        const std::string option = argv[first];
        if (option == "--bootloader")
            mode = calyra::PedalFirmware::Mode::bootloader;
        else if (option == "--fault" && first + 1 < argc)
            faults.push_back(argv[++first]);
        else if (option == "--log" && first + 1 < argc)
            logFile = argv[++first];
        else
            return usage();
    }
    if (first >= argc)
        return usage();

    calyra::test::PedalRig rig;
    calyra::test::EmulatedPedal::Setup setup;
    setup.pedal = calyra::test::pedalOptions(faults, mode);
    calyra::test::EmulatedPedal& pedal = rig.plugIn(setup);

    const pid_t child = ::fork();
    if (child == 0) {
        for (const auto& [name, value] : rig.environment())
            ::setenv(name.c_str(), value.c_str(), 1);
        ::execvp(argv[first], argv + first);
        std::perror(argv[first]);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!logFile.empty())
        writeLog(logFile, pedal.nodeLog());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
