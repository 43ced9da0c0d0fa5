#include "eq/PresetRecord.h"

#include "bytes/LittleEndian.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace calyra {

namespace {

PresetRecord::DebugOutput& debugOutput()
{
    static PresetRecord::DebugOutput output;
    return output;
}

void writeDebugLine(const char* line)
{
    if (auto& output = debugOutput())
        output(line);
    else
        std::fputs(line, stderr);
}

constexpr std::uint32_t modeMask = 7u;
constexpr std::uint32_t linkBit = 1u << 7;
constexpr unsigned simpleTypeShift = 16;
constexpr unsigned enableShift = 22;

} // namespace

PresetRecord::PresetRecord() noexcept = default;

PresetRecord::PresetRecord(const Bytes& bytesIn) noexcept
    : image(bytesIn)
{
}

PresetRecord::PresetRecord(const std::uint8_t* bytesIn) noexcept
{
    std::memcpy(image.data(), bytesIn, size);
}

PresetRecord PresetRecord::withDefaults() noexcept
{
    static constexpr std::uint16_t peqFrequencies[bands] = { 100, 300, 500, 900, 3000 };
    static constexpr std::uint16_t vintageFrequencies[vintageSections] = { 100, 2000, 15000 };

    PresetRecord record;
    for (unsigned channel = 0; channel < channels; ++channel) {
        for (unsigned band = 0; band < bands; ++band) {
            record.setPeqFrequency(channel, band, peqFrequencies[band]);
            record.setPeqGain(channel, band, 100); // +5.0 dB
            record.setPeqQ(channel, band, 63);
            record.setBandType(channel, band, peak);
            record.setBandEnabled(channel, band, 1);
        }
        for (unsigned section = 0; section < vintageSections; ++section) {
            record.setVintageFrequency(channel, section, vintageFrequencies[section]);
            record.setVintageGain(channel, section, 80); // +1.0 dB
        }
        for (unsigned knob = 0; knob < knobs; ++knob)
            record.setSimpleKnob(channel, knob, 50);
    }
    // EQ mode 0, linked (bit 7 clear), simple-EQ model 0: nothing more to set.
    return record;
}

std::uint8_t PresetRecord::byteAt(std::size_t offset) const noexcept
{
    return offset < size ? image[offset] : 0;
}

void PresetRecord::setByteAt(std::size_t offset, std::uint8_t value) noexcept
{
    if (offset < size)
        image[offset] = value;
}

std::uint16_t PresetRecord::wordAt(std::size_t offset) const noexcept
{
    if (offset > size - 2)
        return 0;
    return LittleEndian::read16(&image[offset]);
}

void PresetRecord::setWordAt(std::size_t offset, std::uint16_t value) noexcept
{
    if (offset > size - 2)
        return;
    LittleEndian::write(&image[offset], value, 2);
}

std::uint32_t PresetRecord::longAt(std::size_t offset) const noexcept
{
    if (offset > size - 4)
        return 0;
    return LittleEndian::read32(&image[offset]);
}

void PresetRecord::setLongAt(std::size_t offset, std::uint32_t value) noexcept
{
    if (offset > size - 4)
        return;
    LittleEndian::write(&image[offset], value, 4);
}

unsigned PresetRecord::bandType(unsigned channel, unsigned band) const noexcept
{
    const unsigned shift = 3 * band + 15 * channel;
    if (shift > 29)
        return 0;
    return (bandTypeWord() >> shift) & 7u;
}

void PresetRecord::setBandType(unsigned channel, unsigned band, unsigned type) noexcept
{
    const unsigned shift = 3 * band + 15 * channel;
    if (shift > 29)
        return;
    const std::uint32_t mask = 7u << shift;
    setBandTypeWord((bandTypeWord() & ~mask) | ((type & 7u) << shift));
}

std::uint32_t PresetRecord::bandEnabled(unsigned channel, unsigned band) const
{
    if (band > 4) {
        writeDebugLine("Invalid PEQ band number. Band number must be between 1 and 5.\n");
        return 1;
    }
    const unsigned bit = band + 5 * channel + enableShift;
    if (bit > 31)
        return 0;
    return (modeWord() >> bit) & 1u;
}

void PresetRecord::setBandEnabled(unsigned channel, unsigned band, unsigned on)
{
    if (band > 4) {
        writeDebugLine("Invalid PEQ band number. Band number must be between 0 and 4.\n");
        return;
    }
    const unsigned bit = band + 5 * channel + enableShift;
    if (bit > 31)
        return;
    const std::uint32_t mask = 1u << bit;
    setModeWord(on ? (modeWord() | mask) : (modeWord() & ~mask));
}

void PresetRecord::setSimpleType(unsigned model) noexcept
{
    const std::uint32_t mask = 7u << simpleTypeShift;
    setModeWord((modeWord() & ~mask) | ((model & 7u) << simpleTypeShift));
}

void PresetRecord::setEqMode(unsigned mode) noexcept
{
    setModeWord((modeWord() & ~modeMask) | (mode & modeMask));
}

void PresetRecord::setChannelsLinked(bool linked) noexcept
{
    setModeWord(linked ? (modeWord() & ~linkBit) : (modeWord() | linkBit));
}

std::uint16_t PresetRecord::peqFrequency(unsigned channel, unsigned band) const noexcept
{
    return (channel < channels && band < bands) ? wordAt(peqFrequencyAt(channel, band)) : 0;
}

void PresetRecord::setPeqFrequency(unsigned channel, unsigned band, std::uint16_t hz) noexcept
{
    if (channel < channels && band < bands)
        setWordAt(peqFrequencyAt(channel, band), hz);
}

std::uint8_t PresetRecord::peqGain(unsigned channel, unsigned band) const noexcept
{
    return (channel < channels && band < bands) ? image[peqGainAt(channel, band)] : 0;
}

void PresetRecord::setPeqGain(unsigned channel, unsigned band, std::uint8_t gainByte) noexcept
{
    if (channel < channels && band < bands)
        image[peqGainAt(channel, band)] = gainByte;
}

std::uint8_t PresetRecord::peqQ(unsigned channel, unsigned band) const noexcept
{
    return (channel < channels && band < bands) ? image[peqQAt(channel, band)] : 0;
}

void PresetRecord::setPeqQ(unsigned channel, unsigned band, std::uint8_t qByte) noexcept
{
    if (channel < channels && band < bands)
        image[peqQAt(channel, band)] = qByte;
}

std::uint16_t PresetRecord::vintageFrequency(unsigned channel, unsigned section) const noexcept
{
    return (channel < channels && section < vintageSections) ? wordAt(vintageFrequencyAt(channel, section)) : 0;
}

void PresetRecord::setVintageFrequency(unsigned channel, unsigned section, std::uint16_t hz) noexcept
{
    if (channel < channels && section < vintageSections)
        setWordAt(vintageFrequencyAt(channel, section), hz);
}

std::uint8_t PresetRecord::vintageGain(unsigned channel, unsigned section) const noexcept
{
    return (channel < channels && section < vintageSections) ? image[vintageGainAt(channel, section)] : 0;
}

void PresetRecord::setVintageGain(unsigned channel, unsigned section, std::uint8_t gainByte) noexcept
{
    if (channel < channels && section < vintageSections)
        image[vintageGainAt(channel, section)] = gainByte;
}

std::uint8_t PresetRecord::simpleKnob(unsigned channel, unsigned knob) const noexcept
{
    return (channel < channels && knob < knobs) ? image[simpleKnobAt(channel, knob)] : 0;
}

void PresetRecord::setSimpleKnob(unsigned channel, unsigned knob, std::uint8_t position) noexcept
{
    if (channel < channels && knob < knobs)
        image[simpleKnobAt(channel, knob)] = position;
}

void PresetRecord::copyLeftParametricToRight() noexcept
{
    for (unsigned band = 0; band < bands; ++band) {
        setPeqFrequency(1, band, peqFrequency(0, band));
        setPeqGain(1, band, peqGain(0, band));
        setPeqQ(1, band, peqQ(0, band));
    }
}

void PresetRecord::copyLeftVintageToRight() noexcept
{
    for (unsigned section = 0; section < vintageSections; ++section) {
        setVintageFrequency(1, section, vintageFrequency(0, section));
        setVintageGain(1, section, vintageGain(0, section));
    }
}

float PresetRecord::gainFromByte(unsigned gainByte) noexcept
{
    return static_cast<float>(gainByte) * 30.0f / 150.0f - 15.0f;
}

float PresetRecord::qFromByte(unsigned qByte) noexcept
{
    return static_cast<float>(qByte) * 7.9f / 81.0f + 0.1f;
}

void PresetRecord::setDebugOutput(DebugOutput output)
{
    debugOutput() = std::move(output);
}

} // namespace calyra
