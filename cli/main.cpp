/*
 * Sets up stop-request handling before any command can start, then passes the words after the
 * program name to CliApp and returns its exit code.
 */
#include "cli/CliApp.h"
#include "platform/StopRequests.h"

#include <cstdio>

int main(int argc, char** argv)
{
    calyra::platform::catchStopRequests(
        "\ncalyra-cli: stopping at the next safe point between two exchanges with the pedal...\n",
        "\ncalyra-cli: already stopping; the pedal is told nothing in the middle of an exchange. Please wait.\n");
    return calyra::CliApp::run(std::vector<std::string>(argv + 1, argv + argc), stdout);
}
