#include "cli/CliApp.h"

#include <cstdio>

int main(int argc, char** argv)
{
    return calyra::CliApp::run(std::vector<std::string>(argv + 1, argv + argc), stdout);
}
