#pragma once

#include <ctime>

namespace calyra::platform {

// The broken-down local time of a moment, safe to call from any thread.
std::tm localTimeOf(std::time_t moment);

} // namespace calyra::platform
