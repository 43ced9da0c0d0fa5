// Feeds arbitrary bytes to the backup file standing in for the pedal: the
// first 9227 bytes (or fewer) as the file, the rest as the operations run on
// it through the real link (a preset read, a preset written with the
// fuzzer's record and title, a swap, a restore of the file's own presets).
// Nothing may crash; a file that is refused is left as it was, and one that
// is opened stays a whole backup whose bytes outside the presets never change.
//
//   fuzz_backup_file_pedal -max_len=9400 -max_total_time=60 corpus/fuzz_backup_file_pedal

#include "device/Pedal.h"
#include "filepedal/BackupFilePedal.h"
#include "fuzz/FuzzCheck.h"
#include "platform/FileAccess.h"
#include "presets/BackupFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using calyra::fuzz::require;
using Bytes = std::vector<std::uint8_t>;
using Layout = calyra::BackupLayout;

class Quiet final : public calyra::DiagnosticSink {
public:
    void write(const char*) override { }
};

std::filesystem::path scratchFile()
{
    return std::filesystem::temp_directory_path()
        / ("calyra-fuzz-" + std::to_string(calyra::platform::processId()) + ".bkp");
}

void writeWhole(const std::filesystem::path& path, const Bytes& bytes)
{
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    require(file != nullptr);
    require(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
    require(std::fclose(file) == 0);
}

Bytes readWhole(const std::filesystem::path& path)
{
    Bytes bytes(static_cast<std::size_t>(std::filesystem::file_size(path)));
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    require(file != nullptr);
    require(std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size());
    std::fclose(file);
    return bytes;
}

// The bytes of the file that no preset operation may change.
Bytes outsideThePresets(Bytes file)
{
    for (int preset = 0; preset < Layout::presetCount; ++preset) {
        const std::size_t block = Layout::fileOffset(Layout::slotOffset(preset));
        const std::size_t title = Layout::fileOffset(Layout::titleSlotOffset(preset));
        std::fill_n(file.begin() + static_cast<std::ptrdiff_t>(block), 2 * Layout::halfSize, 0);
        std::fill_n(file.begin() + static_cast<std::ptrdiff_t>(title), Layout::titleSize, 0);
    }
    return file;
}

int presetFrom(const Bytes& operations, std::size_t at)
{
    return at < operations.size() ? operations[at] % 80 : 0;
}

void runOperations(calyra::Pedal& pedal, const Bytes& operations)
{
    calyra::OnePresetImage image {};
    pedal.presets.readOnePreset(presetFrom(operations, 0), image);
    for (std::size_t i = 0; i < image.size() && 4 + i < operations.size(); ++i)
        image[i] = operations[4 + i];
    pedal.presets.writeOnePreset(
        presetFrom(operations, 1), image.data(), image.data() + calyra::PresetImageLayout::onePresetTitleOffset);

    calyra::OnePresetImage other {};
    pedal.presets.readOnePreset(presetFrom(operations, 2), other);
    pedal.link.beginChanges();
    pedal.presets.writeOnePreset(
        presetFrom(operations, 2), image.data(), image.data() + calyra::PresetImageLayout::onePresetTitleOffset);
    pedal.presets.writeOnePreset(
        presetFrom(operations, 3), other.data(), other.data() + calyra::PresetImageLayout::onePresetTitleOffset);
    pedal.link.endChanges(calyra::Status::ok);

    calyra::SlotImage slots {};
    if (pedal.presets.readAllPresetsIntoSlots(slots) == calyra::Status::ok)
        pedal.presets.writeAllPresets(slots);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::size_t fileSize = std::min(size, Layout::fileSize);
    const Bytes original(data, data + fileSize);
    const Bytes operations(data + fileSize, data + size);
    const std::filesystem::path file = scratchFile();
    writeWhole(file, original);

    {
        const auto opened = calyra::BackupFilePedal::openFile(file);
        if (!opened.succeeded()) {
            require(opened.outcome().statusNow() == calyra::Status::badFile);
            require(readWhole(file) == original);
        } else {
            Quiet quiet;
            calyra::Pedal pedal(*opened.value(), quiet);
            require(pedal.link.initialise() && pedal.link.openDevice() == calyra::PedalOpening::opened);
            runOperations(pedal, operations);
            const Bytes after = readWhole(file);
            require(after.size() == Layout::fileSize);
            require(calyra::BackupFile::parse(after.data(), after.size()).succeeded());
            require(outsideThePresets(after) == outsideThePresets(original));
        }
    }
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return 0;
}
