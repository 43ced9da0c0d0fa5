/*
 * Converts local presets between memory and their files, in a binary and a JSON form chosen by the
 * file's name. Reading a binary file goes through decode, which has checkStart verify the name
 * line, marker and format before it insists on the exact length; writing goes through encode and
 * replaces the file in one step. Both directions and both forms apply checkName, so a name
 * accepted on writing is also accepted on reading.
 */
#include "presets/LocalPresetFile.h"

#include "files/AtomicFileWriter.h"
#include "files/FileHandle.h"
#include "files/RegularFile.h"
#include "platform/FileAccess.h"
#include "presets/PresetJson.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace calyra {

namespace {

Outcome refuse(const std::string& reason)
{
    return Outcome::failure(Status::badFile, reason);
}

} // namespace

Outcome LocalPresetFile::checkName(const std::string& name)
{
    if (name.empty())
        return Outcome::failure(Status::refused, "a local preset needs a name");
    if (name.size() > maxNameBytes)
        return Outcome::failure(Status::refused,
            "the name is " + std::to_string(name.size()) + " bytes long, at most " + std::to_string(maxNameBytes)
                + " fit");
    // Bytes from 0x80 up, as in UTF-8 letters, are allowed; without the cast a signed char would
    // make them negative and they would count as control characters.
    const bool hasControl = std::any_of(
        name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    if (hasControl)
        return Outcome::failure(Status::refused, "the name holds a line break or another control character");
    return Outcome::success();
}

// Does not check the name itself: write does so beforehand. A line break inside the name would
// make decode end the name there and look for the marker too early.
std::vector<std::uint8_t> LocalPresetFile::encode(const LocalPreset& preset)
{
    std::vector<std::uint8_t> bytes(preset.name.begin(), preset.name.end());
    bytes.push_back('\n');
    bytes.insert(bytes.end(), marker.begin(), marker.end());
    bytes.push_back(format);
    bytes.insert(bytes.end(), preset.record.bytes().begin(), preset.record.bytes().end());
    bytes.insert(bytes.end(), preset.title.begin(), preset.title.end());
    return bytes;
}

Outcome LocalPresetFile::checkStart(const std::vector<std::uint8_t>& bytes, std::string& name, std::size_t& bodyOffset)
{
    // The search covers 39 bytes, so the break after a 38-byte name, at index 38, is still found.
    // The minimum keeps it inside a shorter file.
    const auto nameSearchEnd = bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), maxNameBytes + 1));
    const auto lineBreak = std::find(bytes.begin(), nameSearchEnd, '\n');
    if (lineBreak == nameSearchEnd)
        return Outcome::failure(Status::badFile, "no name line of at most " + std::to_string(maxNameBytes) + " bytes");
    name.assign(bytes.begin(), lineBreak);
    // checkName answers with refused, but here the fault lies in the file, so its text is passed
    // on as badFile.
    if (const Outcome named = checkName(name); !named.succeeded())
        return Outcome::failure(Status::badFile, named.context());
    // For the name "Lead" the break is at index 4 and the body starts at 5.
    bodyOffset = static_cast<std::size_t>(lineBreak - bytes.begin()) + 1;
    const std::size_t bodyLength = bytes.size() - bodyOffset;
    if (bodyLength < marker.size()
        || !std::equal(marker.begin(), marker.end(), bytes.begin() + static_cast<std::ptrdiff_t>(bodyOffset)))
        return Outcome::failure(Status::badFile, "not a local preset of this program");
    // A file that ends right after the marker passes here, as there is no format byte to judge;
    // decode then refuses it for its length.
    if (bodyLength > marker.size() && bytes[bodyOffset + marker.size()] != format)
        return Outcome::failure(Status::badFile,
            "local preset format " + std::to_string(bytes[bodyOffset + marker.size()]) + " is not known");
    return Outcome::success();
}

Expected<LocalPreset> LocalPresetFile::decode(const std::vector<std::uint8_t>& bytes)
{
    LocalPreset preset;
    std::size_t bodyOffset = 0;
    if (const Outcome start = checkStart(bytes, preset.name, bodyOffset); !start.succeeded())
        return start;
    const std::size_t bodyLength = bytes.size() - bodyOffset;
    // The body must be exactly 2 + 1 + 116 + 14 = 133 bytes, which keeps the fixed offsets below
    // inside the buffer.
    if (bodyLength != bodySize)
        return refuse(
            std::to_string(bodyLength) + " bytes after the name where " + std::to_string(bodySize) + " belong");

    const std::uint8_t* record = &bytes[bodyOffset + marker.size() + 1];
    preset.record = PresetRecord(record);
    std::copy_n(record + PresetRecord::size, preset.title.size(), preset.title.begin());
    return preset;
}

Expected<LocalPreset> LocalPresetFile::readJson(const std::filesystem::path& file)
{
    const Expected<PresetJson::Preset> read = PresetJson::read(file);
    if (!read.succeeded())
        return read.outcome();
    LocalPreset preset;
    preset.name = read->name.value_or(file.stem().string());
    // The check also covers a name taken from the file's own name, which may be longer than 38
    // bytes.
    if (const Outcome name = checkName(preset.name); !name.succeeded())
        return Outcome::failure(Status::badFile, name.context()).within(file.string());
    preset.record = read->record;
    preset.title = read->title.value_or(PresetTitleText::fromText(preset.name));
    return preset;
}

Expected<LocalPreset> LocalPresetFile::read(const std::filesystem::path& file)
{
    if (PresetJson::isJsonFile(file))
        return readJson(file);
    // Checked before opening, so that a folder or device is turned away without being read.
    if (const Outcome regular = checkRegularFile(file); !regular.succeeded())
        return regular;
    const FileHandle handle(platform::openFile(file, "rb"));
    if (!handle)
        return refuse(file.string() + ": cannot be opened");
    // One byte more than the largest preset tells a longer file apart.
    std::vector<std::uint8_t> bytes(maxFileSize + 1);
    // Shrunk to the bytes actually read, since decode judges the file by the vector's size.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), handle.get()));
    if (std::ferror(handle.get()))
        return refuse(file.string() + ": cannot be read");
    Expected<LocalPreset> result = decode(bytes);
    // All 173 bytes were filled, so the real length is unknown and decode's count would mislead: a
    // 500-byte file named "Lead" would be reported as having 168 bytes after the name.
    if (bytes.size() > maxFileSize) {
        // Another program's file says so; one of ours that goes on is too long.
        std::string name;
        std::size_t bodyOffset = 0;
        const Outcome start = checkStart(bytes, name, bodyOffset);
        result = start.succeeded() ? Outcome::failure(Status::badFile, "longer than a local preset") : start;
    }
    return result.within(file.string());
}

Outcome LocalPresetFile::write(const std::filesystem::path& file, const LocalPreset& preset)
{
    // Comes before the choice of form, so a bad name leaves an existing file untouched either way.
    if (const Outcome name = checkName(preset.name); !name.succeeded())
        return name;
    if (PresetJson::isJsonFile(file))
        return PresetJson::write(file, { preset.record, preset.title, preset.name });
    const std::vector<std::uint8_t> bytes = encode(preset);
    return AtomicFileWriter::replace(file, bytes.data(), bytes.size());
}

} // namespace calyra
