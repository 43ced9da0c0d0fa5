#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace calyra {

// SHA-256 (FIPS 180-4), for naming exactly which firmware package went into
// the pedal.
class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();
    void add(const std::uint8_t* bytes, std::size_t size);
    Digest finish();

    // Lower-case hex of the digest.
    static std::string hex(const Digest& digest);
    // The hex digest of a whole file; empty when it cannot be read.
    static std::optional<std::string> ofFile(const std::filesystem::path& file);

private:
    void compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state;
    std::array<std::uint8_t, 64> pending {};
    std::size_t pendingSize = 0;
    std::uint64_t totalBytes = 0;
};

} // namespace calyra
