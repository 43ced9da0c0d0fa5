#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace calyra {

// Writes a made-up but well-formed pair of library files into a "bin"
// folder (created if needed), for tests and demonstrations with the
// simulated pedal: a prototype library of 2816 bytes and 64 factory presets
// titled "FACTORY 01" to "FACTORY 64". The same folder always gets the same
// bytes. False when a file could not be written.
class LibrarySamples {
public:
    static bool write(const std::filesystem::path& binFolder);

    static std::vector<std::uint8_t> prototypes();
    static std::vector<std::uint8_t> factoryPresets();
};

} // namespace calyra
