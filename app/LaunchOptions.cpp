#include "app/LaunchOptions.h"

#include "flows/PedalTransport.h"

#include <algorithm>
#include <iterator>

namespace calyra {

std::optional<LaunchOptions> LaunchOptions::parse(const std::vector<std::string>& arguments, std::string& error)
{
    LaunchOptions options;
    options.simulate = PedalTransport::simulationRequested(arguments);
    const auto screenshot = std::find(arguments.begin(), arguments.end(), "--screenshot");
    if (screenshot != arguments.end()) {
        if (std::next(screenshot) == arguments.end() || std::next(screenshot)->empty()) {
            error = "--screenshot needs the PNG file to write";
            return std::nullopt;
        }
        options.screenshotFile = *std::next(screenshot);
    }
    return options;
}

} // namespace calyra
