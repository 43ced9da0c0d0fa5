#pragma once

#include "eq/Band.h"
#include "eq/Channel.h"
#include "eq/SimpleKnob.h"
#include "eq/VintageSection.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace calyra {

// The 116-byte parameter block of one preset. The record is kept
// as the byte image that travels to and from the pedal: every accessor reads
// or writes the little-endian fields in place, and bytes the application does
// not interpret are kept exactly as they are.
class PresetRecord {
public:
    static constexpr std::size_t size = 116;
    static constexpr std::size_t halfSize = 58; // bytes 0..57, 58..115

    // Band type codes of bandTypeWord; 5..7 have no design.
    enum BandType : unsigned { highPass = 0, lowShelf = 1, peak = 2, highShelf = 3, lowPass = 4 };
    // EQ modes, bits 0-2 of modeWord.
    enum EqMode : unsigned {
        parametric = 0,
        simple = 1,
        vintage = 2,
        simplePlusParametric = 3,
        vintagePlusParametric = 4
    };
    // Simple-EQ model codes, bits 16-18 of modeWord (4 is "Wah": never stored, no model).
    enum SimpleModel : unsigned { toneF = 0, toneM = 1, toneV = 2, bassTreble = 3, wah = 4, tilt = 5, scoopedTilt = 6 };

    // Byte offsets of the fields and the channel strides of the record.
    static constexpr std::size_t modeWordOffset = 0;
    static constexpr std::size_t bandTypeWordOffset = 4;
    static constexpr std::size_t peqFrequencyOffset = 12;     // + 16·channel + 2·band
    static constexpr std::size_t vintageFrequencyOffset = 22; // + 16·channel + 2·section
    static constexpr std::size_t wordChannelStride = 16;
    static constexpr std::size_t peqGainOffset = 44;     // + 19·channel + 2·band
    static constexpr std::size_t peqQOffset = 45;        // + 19·channel + 2·band
    static constexpr std::size_t simpleKnobOffset = 55;  // + 19·channel + knob
    static constexpr std::size_t vintageGainOffset = 59; // + 19·channel + section
    static constexpr std::size_t byteChannelStride = 19;

    using Bytes = std::array<std::uint8_t, size>;

    // A zero-filled record (the latch record starts like this).
    PresetRecord() noexcept;
    explicit PresetRecord(const Bytes& image) noexcept;
    // Copies exactly 116 bytes from `image`.
    explicit PresetRecord(const std::uint8_t* image) noexcept;

    // The defaults that the main component gives `currentRecord`.
    static PresetRecord withDefaults() noexcept;

    // The image itself: the whole record, or one byte at an offset below `size`.
    Bytes& bytes() noexcept { return image; }
    const Bytes& bytes() const noexcept { return image; }
    std::uint8_t* data() noexcept { return image.data(); }
    const std::uint8_t* data() const noexcept { return image.data(); }

    bool operator==(const PresetRecord& other) const noexcept { return image == other.image; }
    bool operator!=(const PresetRecord& other) const noexcept { return image != other.image; }

    // The two bit-field words.
    std::uint32_t modeWord() const noexcept { return longAt(modeWordOffset); }
    void setModeWord(std::uint32_t value) noexcept { setLongAt(modeWordOffset, value); }
    std::uint32_t bandTypeWord() const noexcept { return longAt(bandTypeWordOffset); }
    void setBandTypeWord(std::uint32_t value) noexcept { setLongAt(bandTypeWordOffset, value); }

    // bandTypeWord: 3 bits at 3·band + 15·channel.
    unsigned bandType(Channel channel, Band band) const noexcept;
    void setBandType(Channel channel, Band band, unsigned type) noexcept;

    // modeWord bit band + 5·channel + 22.
    std::uint32_t bandEnabled(Channel channel, Band band) const noexcept;
    void setBandEnabled(Channel channel, Band band, unsigned on) noexcept;

    // modeWord bits 16-18 and 0-2; the setters keep every other bit.
    unsigned simpleType() const noexcept { return (modeWord() >> 16) & 7u; }
    void setSimpleType(unsigned model) noexcept;
    unsigned eqMode() const noexcept { return modeWord() & 7u; }
    void setEqMode(unsigned mode) noexcept;

    // modeWord bit 7: 0 linked (right follows left), 1 independent.
    bool channelsLinked() const noexcept { return (modeWord() & 0x80u) == 0; }
    void setChannelsLinked(bool linked) noexcept;

    // The fields of one channel.
    std::uint16_t peqFrequency(Channel channel, Band band) const noexcept;
    void setPeqFrequency(Channel channel, Band band, std::uint16_t hz) noexcept;
    std::uint8_t peqGain(Channel channel, Band band) const noexcept;
    void setPeqGain(Channel channel, Band band, std::uint8_t gainByte) noexcept;
    std::uint8_t peqQ(Channel channel, Band band) const noexcept;
    void setPeqQ(Channel channel, Band band, std::uint8_t qByte) noexcept;
    std::uint16_t vintageFrequency(Channel channel, VintageSection section) const noexcept;
    void setVintageFrequency(Channel channel, VintageSection section, std::uint16_t hz) noexcept;
    std::uint8_t vintageGain(Channel channel, VintageSection section) const noexcept;
    void setVintageGain(Channel channel, VintageSection section, std::uint8_t gainByte) noexcept;
    std::uint8_t simpleKnob(Channel channel, SimpleKnob knob) const noexcept;
    void setSimpleKnob(Channel channel, SimpleKnob knob, std::uint8_t position) noexcept;
    std::uint8_t simpleBass(Channel channel) const noexcept { return simpleKnob(channel, SimpleKnob::bass); }
    std::uint8_t simpleMid(Channel channel) const noexcept { return simpleKnob(channel, SimpleKnob::mid); }
    std::uint8_t simpleTreble(Channel channel) const noexcept { return simpleKnob(channel, SimpleKnob::treble); }

    // Offsets of the channel fields: base offset plus the channel strides
    // of the record.
    static constexpr std::size_t peqFrequencyAt(Channel channel, Band band)
    {
        return peqFrequencyOffset + wordChannelStride * channel.index() + 2 * band.index();
    }
    static constexpr std::size_t vintageFrequencyAt(Channel channel, VintageSection section)
    {
        return vintageFrequencyOffset + wordChannelStride * channel.index() + 2 * section.index();
    }
    static constexpr std::size_t peqGainAt(Channel channel, Band band)
    {
        return peqGainOffset + byteChannelStride * channel.index() + 2 * band.index();
    }
    static constexpr std::size_t peqQAt(Channel channel, Band band)
    {
        return peqQOffset + byteChannelStride * channel.index() + 2 * band.index();
    }
    static constexpr std::size_t simpleKnobAt(Channel channel, SimpleKnob knob)
    {
        return simpleKnobOffset + byteChannelStride * channel.index() + knob.index();
    }
    static constexpr std::size_t vintageGainAt(Channel channel, VintageSection section)
    {
        return vintageGainOffset + byteChannelStride * channel.index() + section.index();
    }

    // The link copies when the channels are linked (done by the code that
    // uses the fields):
    // parametric: left frequency word, gain byte and Q byte of bands 1..5 over the right ones;
    void copyLeftParametricToRight() noexcept;
    // vintage: the three left frequency words and gain bytes over the right ones.
    void copyLeftVintageToRight() noexcept;

    // Value encodings, single precision.
    static float gainFromByte(unsigned gainByte) noexcept; // g·30/150 − 15 dB
    static float qFromByte(unsigned qByte) noexcept;       // q·7.9/81 + 0.1

private:
    // Little-endian fields at the record's own offsets, all inside it.
    std::uint16_t wordAt(std::size_t offset) const noexcept;
    void setWordAt(std::size_t offset, std::uint16_t value) noexcept;
    std::uint32_t longAt(std::size_t offset) const noexcept;
    void setLongAt(std::size_t offset, std::uint32_t value) noexcept;

    Bytes image {};
};

} // namespace calyra
