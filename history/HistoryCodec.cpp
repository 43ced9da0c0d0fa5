/*
 * Turns one history entry into a flat run of bytes and rebuilds it, with no field names or tags:
 * position alone says what a byte means. encode pushes the fields through a ByteWriter and decode
 * pulls them through a ByteReader in the same order, so the two must change together. The reader
 * keeps a cursor and a count of bytes left, and the first refused read ends the decode with
 * nothing returned.
 */
#include "history/HistoryCodec.h"

#include <cstring>
#include <string>

namespace calyra {

namespace {

class ByteWriter {
public:
    void number(std::uint64_t value, int byteCount)
    {
        for (int i = 0; i < byteCount; ++i)
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void text(const std::string& value)
    {
        // length is where the cut falls, so value[length] is the first byte dropped. With 4095
        // ASCII bytes and then a two-byte character, a cut at 4096 would split that character, and
        // the loop steps back to 4095. A text that fits skips the loop.
        std::size_t length = value.size() < HistoryCodec::longestText ? value.size() : HistoryCodec::longestText;
        // Never end inside a UTF-8 sequence: continuation bytes are 10xxxxxx.
        while (length < value.size() && length > 0 && (static_cast<unsigned char>(value[length]) & 0xC0) == 0x80)
            --length;
        number(length, 2);
        bytes.insert(bytes.end(), value.begin(), value.begin() + static_cast<std::ptrdiff_t>(length));
    }
    template <std::size_t count> void raw(const std::array<std::uint8_t, count>& value)
    {
        // No length goes out: the array's type fixes it, so the reader must ask for the same
        // count.
        bytes.insert(bytes.end(), value.begin(), value.end());
    }

    std::vector<std::uint8_t> bytes;
};

class ByteReader {
public:
    ByteReader(const std::uint8_t* bytes, std::size_t size)
        : at(bytes)
        , left(size)
    {
    }

    bool number(std::uint64_t& value, int byteCount)
    {
        const auto count = static_cast<std::size_t>(byteCount);
        if (left < count)
            return false;
        value = 0;
        // Widened before the shift: a byte promotes to int, too narrow for the shift of 56 that an
        // eight-byte number needs.
        for (std::size_t i = 0; i < count; ++i)
            value |= static_cast<std::uint64_t>(at[i]) << (8 * i);
        skip(count);
        return true;
    }
    bool text(std::string& value)
    {
        std::uint64_t length = 0;
        // By now left no longer counts the two length bytes, so the length is held against the
        // bytes that follow them.
        if (!number(length, 2) || length > HistoryCodec::longestText || length > left)
            return false;
        value.assign(reinterpret_cast<const char*>(at), static_cast<std::size_t>(length));
        skip(static_cast<std::size_t>(length));
        return true;
    }
    template <std::size_t count> bool raw(std::array<std::uint8_t, count>& value)
    {
        if (left < count)
            return false;
        std::memcpy(value.data(), at, count);
        skip(count);
        return true;
    }
    bool allRead() const { return left == 0; }

private:
    void skip(std::size_t count)
    {
        at += count;
        left -= count;
    }

    const std::uint8_t* at;
    std::size_t left;
};

bool readPresets(ByteReader& reader, std::vector<PresetBefore>& presets)
{
    std::uint64_t count = 0;
    if (!reader.number(count, 1) || count > HistoryCodec::mostPresets)
        return false;
    presets.resize(static_cast<std::size_t>(count));
    for (PresetBefore& preset : presets) {
        std::uint64_t number = 0;
        // Preset numbers start at 0, so 64 is refused here although a count of 64 passes above.
        if (!reader.number(number, 1) || number >= HistoryCodec::mostPresets || !reader.raw(preset.title)
            || !reader.raw(preset.record))
            return false;
        preset.number = static_cast<int>(number);
    }
    return true;
}

} // namespace

std::vector<std::uint8_t> HistoryCodec::encode(const HistoryEntry& entry)
{
    ByteWriter writer;
    writer.number(entry.id, 8);
    // A time before 1970 goes out as its two's complement: -1 becomes eight 0xFF bytes, and the
    // cast in decode brings -1 back.
    writer.number(static_cast<std::uint64_t>(entry.timeSeconds), 8);
    writer.number(static_cast<std::uint8_t>(entry.operation), 1);
    writer.number(static_cast<std::uint8_t>(entry.end), 1);
    writer.number(entry.revertedId, 8);
    for (const std::string* text : { &entry.serial, &entry.source, &entry.automaticBackup, &entry.firmwareBefore,
             &entry.firmwareAfter, &entry.packageName, &entry.packageSha256, &entry.endDetail })
        writer.text(*text);
    // Presets past mostPresets are dropped, which keeps the count within what readPresets accepts.
    const std::size_t count = entry.presets.size() < mostPresets ? entry.presets.size() : mostPresets;
    writer.number(count, 1);
    for (std::size_t i = 0; i < count; ++i) {
        writer.number(static_cast<std::uint64_t>(entry.presets[i].number), 1);
        writer.raw(entry.presets[i].title);
        writer.raw(entry.presets[i].record);
    }
    return writer.bytes;
}

std::optional<HistoryEntry> HistoryCodec::decode(const std::uint8_t* bytes, std::size_t size)
{
    if (size > longestEntry)
        return std::nullopt;
    ByteReader reader(bytes, size);
    HistoryEntry entry;
    std::uint64_t time = 0;
    std::uint64_t operation = 0;
    std::uint64_t end = 0;
    if (!reader.number(entry.id, 8) || !reader.number(time, 8) || !reader.number(operation, 1) || !reader.number(end, 1)
        || !reader.number(entry.revertedId, 8))
        return std::nullopt;
    for (std::string* text : { &entry.serial, &entry.source, &entry.automaticBackup, &entry.firmwareBefore,
             &entry.firmwareAfter, &entry.packageName, &entry.packageSha256, &entry.endDetail })
        if (!reader.text(*text))
            return std::nullopt;
    // Bytes left over after the last preset refuse the entry too.
    if (!readPresets(reader, entry.presets) || !reader.allRead())
        return std::nullopt;
    // Both numbers were read from one byte each, so narrowing them loses nothing.
    const auto kind = changeKindFromNumber(static_cast<std::uint8_t>(operation));
    const auto ending = changeEndFromNumber(static_cast<std::uint8_t>(end));
    if (!kind || !ending)
        return std::nullopt;
    entry.timeSeconds = static_cast<std::int64_t>(time);
    entry.operation = *kind;
    entry.end = *ending;
    return entry;
}

} // namespace calyra
