/*
 * Computes a SHA-256 digest over bytes that arrive in pieces of any size. add() gathers them into
 * 64-byte blocks, compress() folds each full block into the running state, and finish() pads the
 * last one and reads the state out. An object serves one message: finish() sends its padding
 * through add(), so the state afterwards no longer stands for the message alone. ofFile() runs the
 * whole sequence over a file's contents.
 */
#include "history/Sha256.h"

#include "platform/FileAccess.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace calyra {

namespace {

constexpr std::array<std::uint32_t, 64> roundConstants = {
    0x428a2f98,
    0x71374491,
    0xb5c0fbcf,
    0xe9b5dba5,
    0x3956c25b,
    0x59f111f1,
    0x923f82a4,
    0xab1c5ed5,
    0xd807aa98,
    0x12835b01,
    0x243185be,
    0x550c7dc3,
    0x72be5d74,
    0x80deb1fe,
    0x9bdc06a7,
    0xc19bf174,
    0xe49b69c1,
    0xefbe4786,
    0x0fc19dc6,
    0x240ca1cc,
    0x2de92c6f,
    0x4a7484aa,
    0x5cb0a9dc,
    0x76f988da,
    0x983e5152,
    0xa831c66d,
    0xb00327c8,
    0xbf597fc7,
    0xc6e00bf3,
    0xd5a79147,
    0x06ca6351,
    0x14292967,
    0x27b70a85,
    0x2e1b2138,
    0x4d2c6dfc,
    0x53380d13,
    0x650a7354,
    0x766a0abb,
    0x81c2c92e,
    0x92722c85,
    0xa2bfe8a1,
    0xa81a664b,
    0xc24b8b70,
    0xc76c51a3,
    0xd192e819,
    0xd6990624,
    0xf40e3585,
    0x106aa070,
    0x19a4c116,
    0x1e376c08,
    0x2748774c,
    0x34b0bcb5,
    0x391c0cb3,
    0x4ed8aa4a,
    0x5b9cca4f,
    0x682e6ff3,
    0x748f82ee,
    0x78a5636f,
    0x84c87814,
    0x8cc70208,
    0x90befffa,
    0xa4506ceb,
    0xbef9a3f7,
    0xc67178f2,
};

// The count must be 1 to 31: zero would shift by the full 32 bits, which is undefined.
constexpr std::uint32_t rotateRight(std::uint32_t value, int count)
{
    return (value >> count) | (value << (32 - count));
}

} // namespace

Sha256::Sha256()
    : state { 0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19 }
{
}

void Sha256::compress(const std::uint8_t* block)
{
    std::array<std::uint32_t, 64> words {};
    // Words are read big-endian on every machine: bytes 61 62 63 80 give 0x61626380. The casts
    // come first because a byte promotes to int, where a shift by 24 could reach the sign bit.
    for (std::size_t i = 0; i < 16; ++i)
        words[i] = static_cast<std::uint32_t>(block[4 * i]) << 24 | static_cast<std::uint32_t>(block[4 * i + 1]) << 16
            | static_cast<std::uint32_t>(block[4 * i + 2]) << 8 | static_cast<std::uint32_t>(block[4 * i + 3]);
    // Each word builds on earlier ones, so the order must stay ascending: word 16 needs words 0,
    // 1, 9 and 14.
    for (std::size_t i = 16; i < 64; ++i) {
        const std::uint32_t s0 = rotateRight(words[i - 15], 7) ^ rotateRight(words[i - 15], 18) ^ (words[i - 15] >> 3);
        const std::uint32_t s1 = rotateRight(words[i - 2], 17) ^ rotateRight(words[i - 2], 19) ^ (words[i - 2] >> 10);
        words[i] = words[i - 16] + s0 + words[i - 7] + s1;
    }
    std::array<std::uint32_t, 8> v = state;
    for (std::size_t i = 0; i < 64; ++i) {
        const std::uint32_t s1 = rotateRight(v[4], 6) ^ rotateRight(v[4], 11) ^ rotateRight(v[4], 25);
        const std::uint32_t choice = (v[4] & v[5]) ^ (~v[4] & v[6]);
        const std::uint32_t first = v[7] + s1 + choice + roundConstants[i] + words[i];
        const std::uint32_t s0 = rotateRight(v[0], 2) ^ rotateRight(v[0], 13) ^ rotateRight(v[0], 22);
        const std::uint32_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
        const std::uint32_t second = s0 + majority;
        // The right side is worked out in full before v changes, so every value moves one place
        // along from its old position.
        v = { first + second, v[0], v[1], v[2], v[3] + first, v[4], v[5], v[6] };
    }
    for (std::size_t i = 0; i < 8; ++i)
        state[i] += v[i];
}

void Sha256::add(const std::uint8_t* bytes, std::size_t size)
{
    // Padding is counted here too, which is why finish() takes the length before it adds any.
    totalBytes += size;
    while (size > 0) {
        // Between calls pendingSize stays below 64, so at least one byte is taken each time round.
        // With 40 bytes pending and 100 arriving, the loop takes 24, 64 and 12, compresses twice
        // and leaves 12 waiting.
        const std::size_t taken = std::min(size, pending.size() - pendingSize);
        std::memcpy(pending.data() + pendingSize, bytes, taken);
        pendingSize += taken;
        bytes += taken;
        size -= taken;
        if (pendingSize == pending.size()) {
            compress(pending.data());
            pendingSize = 0;
        }
    }
}

Sha256::Digest Sha256::finish()
{
    const std::uint64_t bitCount = totalBytes * 8;
    const std::uint8_t one = 0x80;
    add(&one, 1);
    const std::uint8_t zero = 0;
    // Stops at 56 so that the eight length bytes exactly fill the block. After a 3-byte message
    // and its 0x80, 52 zeros follow; after 60 bytes, three zeros close that block and 56 more
    // begin another.
    while (pendingSize != 56)
        add(&zero, 1);
    std::array<std::uint8_t, 8> length {};
    for (std::size_t i = 0; i < 8; ++i)
        length[i] = static_cast<std::uint8_t>(bitCount >> (56 - 8 * i));
    // Completes the block and so triggers the last compress(); the state is final only after this.
    add(length.data(), length.size());
    Digest digest {};
    // Most significant byte first: digest byte 5 is state[1] shifted right by 16.
    for (std::size_t i = 0; i < 32; ++i)
        digest[i] = static_cast<std::uint8_t>(state[i / 4] >> (24 - 8 * (i % 4)));
    return digest;
}

std::string Sha256::hex(const Digest& digest)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : digest) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

std::optional<std::string> Sha256::ofFile(const std::filesystem::path& file)
{
    std::FILE* in = platform::openFile(file, "rb");
    if (in == nullptr)
        return std::nullopt;
    Sha256 sum;
    std::array<std::uint8_t, 65536> chunk {};
    std::size_t got = 0;
    // fread returns 0 at the end and on an error alike, so the stream is asked which it was,
    // before fclose ends it. An empty file is no failure: it gives the digest of zero bytes.
    while ((got = std::fread(chunk.data(), 1, chunk.size(), in)) > 0)
        sum.add(chunk.data(), got);
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed)
        return std::nullopt;
    return hex(sum.finish());
}

} // namespace calyra
