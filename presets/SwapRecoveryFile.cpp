/*
 * Turns a pair of presets into a fixed layout of bytes and back, and stores those bytes as a file
 * of their own. Writing encodes the pair, gives the bytes to an AtomicFileWriter and then looks
 * for a name that is still free. Reading checks for a regular file, takes in a bounded number of
 * bytes and leaves the judgement of them to decode. No state is kept between calls: results leave
 * through reference parameters, and the Outcome tells whether they count.
 */
#include "presets/SwapRecoveryFile.h"

#include "files/AtomicFileWriter.h"
#include "files/RegularFile.h"
#include "platform/FileAccess.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace calyra {

namespace {

// How many numbered names are tried when swaps of the same presets fail
// within one second.
constexpr int maxNameAttempts = 100;

// Presets count from 0 in the code and from 1 in the name: slots holding 11 and 4 give
// "Swap_of_presets_12_and_5_on_" and the time. The time has hyphens because Windows allows no
// colon in a file name.
std::string fileStem(const SwapRecovery& recovery, const std::tm& at)
{
    char stamp[32] {};
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &at);
    return "Swap_of_presets_" + std::to_string(recovery.slots[0].preset + 1) + "_and_"
        + std::to_string(recovery.slots[1].preset + 1) + "_on_" + stamp;
}

} // namespace

std::vector<std::uint8_t> SwapRecoveryFile::encode(const SwapRecovery& recovery)
{
    std::vector<std::uint8_t> bytes(marker.begin(), marker.end());
    for (const SwapRecovery::Slot& slot : recovery.slots) {
        bytes.push_back(static_cast<std::uint8_t>(slot.preset));
        bytes.insert(bytes.end(), slot.image.begin(), slot.image.end());
    }
    return bytes;
}

// Fills `recovery` while it checks, so after a failure it may hold part of the file: use it only
// on success.
Outcome SwapRecoveryFile::decode(const std::vector<std::uint8_t>& bytes, SwapRecovery& recovery)
{
    if (bytes.size() < marker.size() || !std::equal(marker.begin(), marker.end(), bytes.begin()))
        return Outcome::failure(Status::badFile, "not a swap recovery file of this program");
    if (bytes.size() != fileSize)
        return Outcome::failure(Status::badFile,
            std::to_string(bytes.size()) + " bytes where a swap recovery file has " + std::to_string(fileSize));
    // The length is exact from here on, so the loop needs no bounds checks: the preset bytes lie
    // at 12 and at 12 + 1 + 130 = 143, and the second title ends at 274.
    std::size_t offset = marker.size();
    for (SwapRecovery::Slot& slot : recovery.slots) {
        slot.preset = bytes[offset];
        if (slot.preset >= PresetImageLayout::presetCount)
            return Outcome::failure(
                Status::badFile, "preset " + std::to_string(slot.preset + 1) + " is not on the pedal");
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset + 1), slot.image.size(), slot.image.begin());
        offset += 1 + slot.image.size();
    }
    if (recovery.slots[0].preset == recovery.slots[1].preset)
        return Outcome::failure(Status::badFile, "both presets have the same slot");
    return Outcome::success();
}

Outcome SwapRecoveryFile::write(const std::filesystem::path& folder, const SwapRecovery& recovery, const std::tm& at,
    std::filesystem::path& written)
{
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string stem = fileStem(recovery, at);
    const std::vector<std::uint8_t> bytes = encode(recovery);
    AtomicFileWriter writer(folder / (stem + ".swap"));
    if (const Outcome temporary = writer.write(bytes.data(), bytes.size()); !temporary.succeeded())
        return temporary;
    // The first try has no suffix, the second has "_2". Only a name already taken leads to another
    // try; other failures go back to the caller at once, and `written` changes only on success.
    for (int number = 1; number <= maxNameAttempts; ++number) {
        const std::string suffix = number == 1 ? "" : "_" + std::to_string(number);
        const std::filesystem::path candidate = folder / (stem + suffix + ".swap");
        const Outcome placed = writer.placeWithoutReplacing(candidate);
        if (placed.systemReason() == std::errc::file_exists)
            continue;
        if (placed.succeeded())
            written = candidate;
        return placed;
    }
    return fileNotWritten(folder / (stem + ".swap"), std::make_error_code(std::errc::file_exists));
}

Outcome SwapRecoveryFile::read(const std::filesystem::path& file, SwapRecovery& recovery)
{
    if (const Outcome regular = checkRegularFile(file); !regular.succeeded())
        return regular;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> handle(platform::openFile(file, "rb"), &std::fclose);
    if (!handle)
        return Outcome::failure(Status::badFile, file.string() + ": cannot be opened");
    // One byte more than the file tells a longer one apart.
    std::vector<std::uint8_t> bytes(fileSize + 1);
    // Shrinks the buffer to what was read. A file that is too long leaves 275 bytes, which decode
    // refuses by length. A short count can mean the end or an error, which ferror tells apart.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), handle.get()));
    if (std::ferror(handle.get()))
        return Outcome::failure(Status::badFile, file.string() + ": cannot be read");
    return decode(bytes, recovery).within(file.string());
}

} // namespace calyra
