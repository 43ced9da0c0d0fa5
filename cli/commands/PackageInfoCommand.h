#pragma once

#include <cstdio>
#include <string>

namespace calyra {

// `package-info FILE`: what a firmware package holds, without a pedal.
class PackageInfoCommand {
public:
    static int run(const std::string& packageFile, bool json, std::FILE* out);
};

} // namespace calyra
