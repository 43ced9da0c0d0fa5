/*
 * Builds firmware package files for tests. A test alters fields of PackageBytes, bytes() joins
 * them in file order, and PackageFile writes the result into a temporary folder. The fields are
 * not checked against each other, so a test can spoil one part and leave the rest as it was.
 */
#pragma once

#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryFolder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace calyra::test {

// The bytes of a firmware package, field by field. The four sizes follow the
// blocks unless a test sets them to lie.
struct PackageBytes {
    std::string signatureLine = "ORBELWORKS_VELMORA\r\n";
    // Major and minor share this byte, one in each half: 0x22 followed by 0x00 is 2.2.0.
    std::uint8_t versionByte1 = 0x10;
    std::uint8_t versionByte2 = 0x03;
    // Not derived from textLines: a test that adds a line has to change this too if the two are to
    // agree.
    std::string countLine = "2\n";
    std::vector<std::string> textLines = { "Velmora firmware 1.0.3\r\n", "- quieter boost switching\n" };
    std::vector<std::uint8_t> mcuImage = pattern(1000, 1);
    std::vector<std::uint8_t> dspBootloader = pattern(100, 2);
    std::vector<std::uint8_t> dspFirmware1 = pattern(30, 3);
    std::vector<std::uint8_t> dspFirmware2 = pattern(20, 4);
    bool sizesFollowBlocks = true;
    // Written only while sizesFollowBlocks is false, in the order of the blocks.
    std::uint32_t sizes[4] = {};

    // Firmware 2.2.0, newer than the simulated pedal's 2.1.4: an update the
    // user means to install, which asks nothing about the step.
    static PackageBytes newerThanTheSimulatedPedal()
    {
        PackageBytes package;
        package.versionByte1 = 0x22;
        package.versionByte2 = 0x00;
        return package;
    }

    // Values step by 13 and wrap at 256, and the seed moves the start: seed 1 begins 71, 84, 97,
    // seed 2 begins 142.
    static std::vector<std::uint8_t> pattern(std::size_t count, std::uint8_t seed)
    {
        std::vector<std::uint8_t> bytes(count);
        for (std::size_t index = 0; index < count; ++index)
            bytes[index] = static_cast<std::uint8_t>(index * 13 + seed * 71);
        return bytes;
    }

    // The offset at which mcuImage starts in bytes(); the defaults give 20 + 2 + 2 + 16 + 24 + 26
    // = 90.
    std::size_t headerSize() const
    {
        std::size_t size = signatureLine.size() + 2 + countLine.size() + 16;
        for (const std::string& line : textLines)
            size += line.size();
        return size;
    }

    std::vector<std::uint8_t> bytes() const
    {
        std::vector<std::uint8_t> out(signatureLine.begin(), signatureLine.end());
        out.push_back(versionByte1);
        out.push_back(versionByte2);
        out.insert(out.end(), countLine.begin(), countLine.end());
        for (const std::string& line : textLines)
            out.insert(out.end(), line.begin(), line.end());
        const std::uint32_t followed[4] = { std::uint32_t(mcuImage.size()), std::uint32_t(dspBootloader.size()),
            std::uint32_t(dspFirmware1.size()), std::uint32_t(dspFirmware2.size()) };
        // Each size takes four bytes, lowest first: 1000 becomes E8 03 00 00.
        for (int field = 0; field < 4; ++field)
            for (int shift = 0; shift < 32; shift += 8)
                out.push_back(static_cast<std::uint8_t>((sizesFollowBlocks ? followed[field] : sizes[field]) >> shift));
        for (const auto* block : { &mcuImage, &dspBootloader, &dspFirmware1, &dspFirmware2 })
            out.insert(out.end(), block->begin(), block->end());
        return out;
    }
};

// A package file that disappears with the test.
class PackageFile {
public:
    explicit PackageFile(const std::vector<std::uint8_t>& bytes)
        : file(folder.path / "package.fdt")
    {
        rewrite(bytes);
    }

    void rewrite(const std::vector<std::uint8_t>& bytes) const { writeBytes(file, bytes); }

    const std::filesystem::path& path() const { return file; }

private:
    // Declared before file, whose initialiser reads folder.path.
    TemporaryFolder folder;
    std::filesystem::path file;
};

} // namespace calyra::test
