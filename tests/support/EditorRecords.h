#pragma once

#include "eq/PresetRecord.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace calyra::test {

// The default record with every byte the editors do not interpret filled
// with a pattern, so a test sees any edit that strays outside its field.
inline PresetRecord recordWithStrayBytes()
{
    PresetRecord record = PresetRecord::withDefaults();
    const auto fill = [&record](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i <= to; ++i)
            record.bytes()[i] = static_cast<std::uint8_t>(0xA5 ^ i);
    };
    fill(8, 11);
    fill(82, PresetRecord::size - 1);
    for (std::size_t offset : { 54u, 58u, 62u, 73u, 77u, 81u })
        fill(offset, offset);
    // modeWord bits 3-6, 8-15 and 19-21; bandTypeWord bits 30-31.
    record.setModeWord(record.modeWord() | 0x0038FF78u);
    record.setBandTypeWord(record.bandTypeWord() | 0xC0000000u);
    return record;
}

// The little-endian word at `offset`; past the record's end the test fails.
inline unsigned wordAt(const PresetRecord& record, std::size_t offset)
{
    return record.bytes().at(offset) | unsigned { record.bytes().at(offset + 1) } << 8;
}

// The byte offsets at which two records differ.
inline std::vector<std::size_t> changedOffsets(const PresetRecord& before, const PresetRecord& after)
{
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < PresetRecord::size; ++i)
        if (before.bytes()[i] != after.bytes()[i])
            offsets.push_back(i);
    return offsets;
}

} // namespace calyra::test
