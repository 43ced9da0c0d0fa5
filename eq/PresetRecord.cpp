/*
 * Reads and writes the fields of a preset directly in its byte image, so there is no separate
 * decoded copy to keep in step. Whole bytes and little-endian words sit at fixed offsets, while
 * band types, band switches, modes and the link flag share two 32-bit words and are changed by
 * read, mask and write back. No accessor checks a range: the index types limit the places, and the
 * assertions below tie the furthest places to the record size.
 */
#include "eq/PresetRecord.h"

#include "bytes/LittleEndian.h"

#include <cstring>

namespace calyra {

namespace {

constexpr std::uint32_t modeMask = 7u;
constexpr std::uint32_t linkBit = 1u << 7;
constexpr unsigned simpleTypeShift = 16;
constexpr unsigned enableShift = 22;

// The last place of every field lies inside the record, so no accessor can
// reach past it.
constexpr Band lastBand = Band::at<Band::count - 1>();
// Words need offset + 2 or + 4 within the size, single bytes only an offset below it. The right
// channel's last parametric frequency, for instance, starts at 12 + 16 + 8 = 36 and ends before
// 38.
static_assert(PresetRecord::bandTypeWordOffset + 4 <= PresetRecord::size);
static_assert(PresetRecord::peqFrequencyAt(Channel::right, lastBand) + 2 <= PresetRecord::size);
static_assert(PresetRecord::vintageFrequencyAt(Channel::right, VintageSection::high) + 2 <= PresetRecord::size);
static_assert(PresetRecord::peqQAt(Channel::right, lastBand) < PresetRecord::size);
static_assert(PresetRecord::simpleKnobAt(Channel::right, SimpleKnob::treble) < PresetRecord::size);
static_assert(PresetRecord::vintageGainAt(Channel::right, VintageSection::high) < PresetRecord::size);
// The band types and the band switches of both channels fit their words.
static_assert(3 * Band::count * Channel::count <= 32);
// 22 + 5·2 = 32: the switches end exactly at the top bit, so one more band would not fit in this
// word.
static_assert(enableShift + Band::count * Channel::count <= 32);

// The left bands take bits 0 to 14 and the right ones bits 15 to 29. Right band index 2 gives 6 +
// 15 = 21.
unsigned bandTypeShift(Channel channel, Band band)
{
    return 3 * band.index() + 3 * Band::count * channel.index();
}

// Left switches occupy bits 22 to 26, right ones 27 to 31. Right band index 0 gives 0 + 5 + 22 =
// 27.
unsigned enableBit(Channel channel, Band band)
{
    return band.index() + Band::count * channel.index() + enableShift;
}

} // namespace

PresetRecord::PresetRecord() noexcept = default;

PresetRecord::PresetRecord(const Bytes& bytesIn) noexcept
    : image(bytesIn)
{
}

// The pointer must lead to at least 116 readable bytes, as neither null nor length is tested here.
PresetRecord::PresetRecord(const std::uint8_t* bytesIn) noexcept
{
    std::memcpy(image.data(), bytesIn, size);
}

// Starts from a zero-filled image, so every field not set here stays 0. Both channels receive
// equal values.
PresetRecord PresetRecord::withDefaults() noexcept
{
    static constexpr std::uint16_t peqFrequencies[Band::count] = { 100, 300, 500, 900, 3000 };
    static constexpr std::uint16_t vintageFrequencies[VintageSection::count] = { 100, 2000, 15000 };

    PresetRecord record;
    for (const Channel channel : Channel::all()) {
        for (const Band band : Band::all()) {
            record.setPeqFrequency(channel, band, peqFrequencies[band.index()]);
            record.setPeqGain(channel, band, 100); // +5.0 dB
            // 63·7.9/81 + 0.1 gives a Q of about 6.24.
            record.setPeqQ(channel, band, 63);
            record.setBandType(channel, band, peak);
            // After both channels, bits 22 to 31 are set and modeWord is 0xFFC00000.
            record.setBandEnabled(channel, band, 1);
        }
        for (const VintageSection section : VintageSection::all()) {
            record.setVintageFrequency(channel, section, vintageFrequencies[section.index()]);
            record.setVintageGain(channel, section, 80); // +1.0 dB
        }
        for (const SimpleKnob knob : SimpleKnob::all())
            record.setSimpleKnob(channel, knob, 50);
    }
    // EQ mode 0, linked (bit 7 clear), simple-EQ model 0: nothing more to set.
    return record;
}

// The caller must pass an offset with two bytes left in the image; going through LittleEndian
// keeps the stored order independent of the host processor.
std::uint16_t PresetRecord::wordAt(std::size_t offset) const noexcept
{
    return LittleEndian::read16(&image[offset]);
}

void PresetRecord::setWordAt(std::size_t offset, std::uint16_t value) noexcept
{
    LittleEndian::write(&image[offset], value, 2);
}

std::uint32_t PresetRecord::longAt(std::size_t offset) const noexcept
{
    return LittleEndian::read32(&image[offset]);
}

void PresetRecord::setLongAt(std::size_t offset, std::uint32_t value) noexcept
{
    LittleEndian::write(&image[offset], value, 4);
}

unsigned PresetRecord::bandType(Channel channel, Band band) const noexcept
{
    return (bandTypeWord() >> bandTypeShift(channel, band)) & 7u;
}

// Clears the band's three bits before inserting the new code, leaving the other nine bands alone.
// For a peak (2) in right band index 0 the shift is 15, the mask 0x38000 and the inserted value
// 0x10000. Codes above 7 lose their high bits, so 9 is stored as 1.
void PresetRecord::setBandType(Channel channel, Band band, unsigned type) noexcept
{
    const unsigned shift = bandTypeShift(channel, band);
    const std::uint32_t mask = 7u << shift;
    setBandTypeWord((bandTypeWord() & ~mask) | ((type & 7u) << shift));
}

std::uint32_t PresetRecord::bandEnabled(Channel channel, Band band) const noexcept
{
    return (modeWord() >> enableBit(channel, band)) & 1u;
}

// Any nonzero value switches the band on. The rest of the word, including modes and link flag, is
// written back unchanged.
void PresetRecord::setBandEnabled(Channel channel, Band band, unsigned on) noexcept
{
    const std::uint32_t mask = 1u << enableBit(channel, band);
    setModeWord(on ? (modeWord() | mask) : (modeWord() & ~mask));
}

void PresetRecord::setSimpleType(unsigned model) noexcept
{
    const std::uint32_t mask = 7u << simpleTypeShift;
    setModeWord((modeWord() & ~mask) | ((model & 7u) << simpleTypeShift));
}

// Keeps only the low three bits of the argument, so 8 would be stored as mode 0 and cannot spill
// into neighbouring flags.
void PresetRecord::setEqMode(unsigned mode) noexcept
{
    setModeWord((modeWord() & ~modeMask) | (mode & modeMask));
}

// The flag is inverted: linking clears the bit, which is why a zero-filled record counts as
// linked.
void PresetRecord::setChannelsLinked(bool linked) noexcept
{
    setModeWord(linked ? (modeWord() & ~linkBit) : (modeWord() | linkBit));
}

std::uint16_t PresetRecord::peqFrequency(Channel channel, Band band) const noexcept
{
    return wordAt(peqFrequencyAt(channel, band));
}

void PresetRecord::setPeqFrequency(Channel channel, Band band, std::uint16_t hz) noexcept
{
    setWordAt(peqFrequencyAt(channel, band), hz);
}

// Gain and Q bytes alternate, so the step between bands is 2: left gains are at 44, 46 and on to
// 52, with each Q one byte later. The right channel starts at 63.
std::uint8_t PresetRecord::peqGain(Channel channel, Band band) const noexcept
{
    return image[peqGainAt(channel, band)];
}

// The byte is stored unclamped; gainFromByte maps 150 to +15 dB and 255 to +36 dB.
void PresetRecord::setPeqGain(Channel channel, Band band, std::uint8_t gainByte) noexcept
{
    image[peqGainAt(channel, band)] = gainByte;
}

std::uint8_t PresetRecord::peqQ(Channel channel, Band band) const noexcept
{
    return image[peqQAt(channel, band)];
}

void PresetRecord::setPeqQ(Channel channel, Band band, std::uint8_t qByte) noexcept
{
    image[peqQAt(channel, band)] = qByte;
}

// Each channel's three vintage words directly follow its five parametric words: left at 22, 24, 26
// and right at 38, 40, 42.
std::uint16_t PresetRecord::vintageFrequency(Channel channel, VintageSection section) const noexcept
{
    return wordAt(vintageFrequencyAt(channel, section));
}

void PresetRecord::setVintageFrequency(Channel channel, VintageSection section, std::uint16_t hz) noexcept
{
    setWordAt(vintageFrequencyAt(channel, section), hz);
}

std::uint8_t PresetRecord::vintageGain(Channel channel, VintageSection section) const noexcept
{
    return image[vintageGainAt(channel, section)];
}

void PresetRecord::setVintageGain(Channel channel, VintageSection section, std::uint8_t gainByte) noexcept
{
    image[vintageGainAt(channel, section)] = gainByte;
}

std::uint8_t PresetRecord::simpleKnob(Channel channel, SimpleKnob knob) const noexcept
{
    return image[simpleKnobAt(channel, knob)];
}

void PresetRecord::setSimpleKnob(Channel channel, SimpleKnob knob, std::uint8_t position) noexcept
{
    image[simpleKnobAt(channel, knob)] = position;
}

// Band types and band switches are not copied, so linked channels can still differ in shape or in
// which bands are active.
void PresetRecord::copyLeftParametricToRight() noexcept
{
    for (const Band band : Band::all()) {
        setPeqFrequency(Channel::right, band, peqFrequency(Channel::left, band));
        setPeqGain(Channel::right, band, peqGain(Channel::left, band));
        setPeqQ(Channel::right, band, peqQ(Channel::left, band));
    }
}

// Overwrites the right values for good; unlinking later does not bring them back.
void PresetRecord::copyLeftVintageToRight() noexcept
{
    for (const VintageSection section : VintageSection::all()) {
        setVintageFrequency(Channel::right, section, vintageFrequency(Channel::left, section));
        setVintageGain(Channel::right, section, vintageGain(Channel::left, section));
    }
}

// Each step is 0.2 dB. Multiplying first keeps the product exact for byte values, so 75 gives
// 2250/150 − 15 = 0 dB precisely.
float PresetRecord::gainFromByte(unsigned gainByte) noexcept
{
    return static_cast<float>(gainByte) * 30.0f / 150.0f - 15.0f;
}

// The offset keeps Q above zero even for byte 0, which gives 0.1; byte 81 gives 8.0.
float PresetRecord::qFromByte(unsigned qByte) noexcept
{
    return static_cast<float>(qByte) * 7.9f / 81.0f + 0.1f;
}

} // namespace calyra
