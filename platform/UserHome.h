#pragma once

#include <optional>
#include <string>

namespace calyra::platform {

// The value of an environment variable; empty when it is not set at all.
std::optional<std::string> environmentValue(const char* name);

// The user's own folder: HOME (or the password entry's home) on Linux, the
// profile folder on Windows; "." when the system names none.
std::string homeFolder();

} // namespace calyra::platform
