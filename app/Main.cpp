#include "app/Application.h"
#include "app/LaunchOptions.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

juce::JUCEApplicationBase* createApplication()
{
    return new calyra::Application();
}

} // namespace

// Help and version are answered before the framework starts, so they need
// no display; everything else is the framework's own application start.
int main(int argc, char* argv[])
{
    if (const auto answer
        = calyra::LaunchOptions::answerWithoutWindow(std::vector<std::string>(argv + 1, argv + argc))) {
        std::fputs(answer->c_str(), stdout);
        return 0;
    }
    juce::JUCEApplicationBase::createInstance = &createApplication;
#if JUCE_WINDOWS
    // On Windows the framework reads the command line from the system itself.
    return juce::JUCEApplicationBase::main();
#else
    return juce::JUCEApplicationBase::main(argc, const_cast<const char**>(argv));
#endif
}
