#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace calyra {

// The 116-byte parameter block of one preset. The record is kept
// as the byte image that travels to and from the pedal: every accessor reads
// or writes the little-endian fields in place, and bytes the application does
// not interpret are kept exactly as they are.
class PresetRecord {
public:
    static constexpr std::size_t size = 116;
    static constexpr std::size_t halfSize = 58;    // bytes 0..57, 58..115
    static constexpr unsigned channels = 2;        // 0 left, 1 right
    static constexpr unsigned bands = 5;           // parametric bands 0..4 (shown 1..5)
    static constexpr unsigned vintageSections = 3; // 0 low, 1 mid, 2 high
    static constexpr unsigned knobs = 3;           // simple-EQ knobs: 0 bass, 1 mid, 2 treble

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

    Bytes& bytes() noexcept { return image; }
    const Bytes& bytes() const noexcept { return image; }
    std::uint8_t* data() noexcept { return image.data(); }
    const std::uint8_t* data() const noexcept { return image.data(); }

    bool operator==(const PresetRecord& other) const noexcept { return image == other.image; }
    bool operator!=(const PresetRecord& other) const noexcept { return image != other.image; }

    // Raw little-endian access at any offset (bounds-checked: an access that
    // would leave the 116 bytes reads 0 and writes nothing).
    std::uint8_t byteAt(std::size_t offset) const noexcept;
    void setByteAt(std::size_t offset, std::uint8_t value) noexcept;
    std::uint16_t wordAt(std::size_t offset) const noexcept;
    void setWordAt(std::size_t offset, std::uint16_t value) noexcept;
    std::uint32_t longAt(std::size_t offset) const noexcept;
    void setLongAt(std::size_t offset, std::uint32_t value) noexcept;

    // The two bit-field words.
    std::uint32_t modeWord() const noexcept { return longAt(modeWordOffset); }
    void setModeWord(std::uint32_t value) noexcept { setLongAt(modeWordOffset, value); }
    std::uint32_t bandTypeWord() const noexcept { return longAt(bandTypeWordOffset); }
    void setBandTypeWord(std::uint32_t value) noexcept { setLongAt(bandTypeWordOffset, value); }

    // bandTypeWord: 3 bits at 3·band + 15·channel.
    unsigned bandType(unsigned channel, unsigned band) const noexcept;
    void setBandType(unsigned channel, unsigned band, unsigned type) noexcept;

    // modeWord bit band + 5·channel + 22. A band above 4 writes a diagnostic line
    // to the debug output; the reader then returns non-zero (enabled),
    // the writer changes nothing.
    std::uint32_t bandEnabled(unsigned channel, unsigned band) const;
    void setBandEnabled(unsigned channel, unsigned band, unsigned on);

    // modeWord bits 16-18 and 0-2; the setters keep every other bit.
    unsigned simpleType() const noexcept { return (modeWord() >> 16) & 7u; }
    void setSimpleType(unsigned model) noexcept;
    unsigned eqMode() const noexcept { return modeWord() & 7u; }
    void setEqMode(unsigned mode) noexcept;

    // modeWord bit 7: 0 linked (right follows left), 1 independent.
    bool channelsLinked() const noexcept { return (modeWord() & 0x80u) == 0; }
    void setChannelsLinked(bool linked) noexcept;

    // Channel fields (channel 0..1, band 0..4, vintage section 0..2, simple
    // knob 0..2). Indices out of range read 0 and write nothing.
    std::uint16_t peqFrequency(unsigned channel, unsigned band) const noexcept;
    void setPeqFrequency(unsigned channel, unsigned band, std::uint16_t hz) noexcept;
    std::uint8_t peqGain(unsigned channel, unsigned band) const noexcept;
    void setPeqGain(unsigned channel, unsigned band, std::uint8_t gainByte) noexcept;
    std::uint8_t peqQ(unsigned channel, unsigned band) const noexcept;
    void setPeqQ(unsigned channel, unsigned band, std::uint8_t qByte) noexcept;
    std::uint16_t vintageFrequency(unsigned channel, unsigned section) const noexcept;
    void setVintageFrequency(unsigned channel, unsigned section, std::uint16_t hz) noexcept;
    std::uint8_t vintageGain(unsigned channel, unsigned section) const noexcept;
    void setVintageGain(unsigned channel, unsigned section, std::uint8_t gainByte) noexcept;
    std::uint8_t simpleKnob(unsigned channel, unsigned knob) const noexcept;
    void setSimpleKnob(unsigned channel, unsigned knob, std::uint8_t position) noexcept;
    std::uint8_t simpleBass(unsigned channel) const noexcept { return simpleKnob(channel, 0); }
    std::uint8_t simpleMid(unsigned channel) const noexcept { return simpleKnob(channel, 1); }
    std::uint8_t simpleTreble(unsigned channel) const noexcept { return simpleKnob(channel, 2); }

    // Offsets of the channel fields: base offset plus the channel strides
    // of the record.
    static constexpr std::size_t peqFrequencyAt(unsigned channel, unsigned band)
    {
        return peqFrequencyOffset + wordChannelStride * channel + 2 * band;
    }
    static constexpr std::size_t vintageFrequencyAt(unsigned channel, unsigned section)
    {
        return vintageFrequencyOffset + wordChannelStride * channel + 2 * section;
    }
    static constexpr std::size_t peqGainAt(unsigned channel, unsigned band)
    {
        return peqGainOffset + byteChannelStride * channel + 2 * band;
    }
    static constexpr std::size_t peqQAt(unsigned channel, unsigned band)
    {
        return peqQOffset + byteChannelStride * channel + 2 * band;
    }
    static constexpr std::size_t simpleKnobAt(unsigned channel, unsigned knob)
    {
        return simpleKnobOffset + byteChannelStride * channel + knob;
    }
    static constexpr std::size_t vintageGainAt(unsigned channel, unsigned section)
    {
        return vintageGainOffset + byteChannelStride * channel + section;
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

    // Where the diagnostic lines of bandEnabled/setBandEnabled go (standard
    // error by default). Pass an empty function to restore the default.
    using DebugOutput = std::function<void(const char* line)>;
    static void setDebugOutput(DebugOutput output);

private:
    Bytes image {};
};

} // namespace calyra
