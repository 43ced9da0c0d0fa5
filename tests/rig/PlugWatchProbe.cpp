// Prints each change the program's plug watch sees, one word a line
// ("arrived", "left"), until it has seen `count` of them or ten seconds
// have passed. A file "watching" in the working folder says it is ready.
#include "platform/PedalPlugWatch.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argumentCount, char** arguments)
{
    using calyra::platform::PedalPlugWatch;
    const int count = argumentCount > 1 ? std::atoi(arguments[1]) : 2;
    PedalPlugWatch watch;
    if (!watch.watching()) {
        std::puts("not watching");
        return 1;
    }
    if (std::FILE* ready = std::fopen("watching", "w"))
        std::fclose(ready);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int seen = 0;
    while (seen < count && std::chrono::steady_clock::now() < deadline) {
        for (const PedalPlugWatch::Change change : watch.takeChanges()) {
            std::puts(change == PedalPlugWatch::Change::arrived ? "arrived" : "left");
            ++seen;
        }
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return seen == count ? 0 : 2;
}
