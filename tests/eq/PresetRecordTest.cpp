/*
 * Pins down the 116-byte preset layout: where each field lies, how gain and Q bytes convert to
 * numbers, and which bits of the two 32-bit words belong to which setting. Tests write through the
 * setters and read raw bytes or whole words back, or the other way round, so an accessor pair that
 * shares the same mistake cannot pass unnoticed. A second concern is preservation: an edit may
 * touch only its own bits, and bytes without a known meaning must come through each edit
 * unchanged.
 */
#include "eq/PresetRecord.h"

#include <gtest/gtest.h>

namespace calyra {
namespace {

// Arbitrary, recognisable bytes in every position.
PresetRecord patternRecord()
{
    PresetRecord r;
    // Since 37 is odd, i·37 does not repeat modulo 256 within the record, so all positions get
    // different bytes and a misplaced copy shows up. The cast keeps the low eight bits: i = 7
    // gives 0xA5 ^ 0x103 = 0x1A6, stored as 0xA6.
    for (std::size_t i = 0; i < PresetRecord::size; ++i)
        r.bytes()[i] = static_cast<std::uint8_t>(0xA5 ^ (i * 37));
    return r;
}

// Other tests rely on this zero start when they compare a whole word after setting a single field.
TEST(PresetRecord, SizeAndZeroFill)
{
    PresetRecord r;
    EXPECT_EQ(r.bytes().size(), 116u);
    for (auto b : r.bytes())
        EXPECT_EQ(b, 0);
}

TEST(PresetRecord, ConstructsFromBytesAndKeepsThem)
{
    const PresetRecord a = patternRecord();
    const PresetRecord b(a.data());
    EXPECT_EQ(a, b);
    const PresetRecord c(a.bytes());
    EXPECT_EQ(a, c);
}

// Gain is byte/5 − 15 dB, so 100 gives 5 dB and 80 gives 1 dB. 75 and 150 are compared exactly,
// because a flat setting has to be precisely 0 dB.
TEST(PresetRecord, GainAndQEncodings)
{
    EXPECT_FLOAT_EQ(PresetRecord::gainFromByte(0), -15.0f);
    EXPECT_EQ(PresetRecord::gainFromByte(75), 0.0f);
    EXPECT_EQ(PresetRecord::gainFromByte(150), 15.0f);
    EXPECT_FLOAT_EQ(PresetRecord::gainFromByte(100), 5.0f);
    EXPECT_FLOAT_EQ(PresetRecord::gainFromByte(80), 1.0f);
    EXPECT_FLOAT_EQ(PresetRecord::qFromByte(0), 0.1f);
    EXPECT_FLOAT_EQ(PresetRecord::qFromByte(81), 8.0f);
    // Single-precision arithmetic in this order: q·7.9/81 + 0.1.
    EXPECT_EQ(PresetRecord::qFromByte(63), 63.0f * 7.9f / 81.0f + 0.1f);
}

// Each channel's words run as five parametric frequencies followed by three vintage ones: left
// from bytes 12 and 22, right from 28 and 38. Right band 5 therefore starts at 28 + 2·4 = 36.
TEST(PresetRecord, LittleEndianWordsAtTheirOffsets)
{
    PresetRecord r;
    r.setPeqFrequency(Channel::left, Band::at<0>(), 0x1234);
    EXPECT_EQ(r.bytes()[12], 0x34);
    EXPECT_EQ(r.bytes()[13], 0x12);
    r.setPeqFrequency(Channel::right, Band::at<4>(), 20000); // 0x4E20
    EXPECT_EQ(r.bytes()[28 + 8], 0x20);
    EXPECT_EQ(r.bytes()[28 + 9], 0x4E);
    r.setVintageFrequency(Channel::left, VintageSection::high, 15000); // 0x3A98
    EXPECT_EQ(r.bytes()[26], 0x98);
    EXPECT_EQ(r.bytes()[27], 0x3A);
    r.setVintageFrequency(Channel::right, VintageSection::low, 100);
    EXPECT_EQ(r.bytes()[38], 100);
    EXPECT_EQ(r.bytes()[39], 0);
    r.setModeWord(0x89ABCDEFu);
    EXPECT_EQ(r.bytes()[0], 0xEF);
    EXPECT_EQ(r.bytes()[3], 0x89);
}

// Within a channel, gain and Q alternate from byte 44, the simple knobs start at 55 and the
// vintage gains at 59; the right channel adds 19. Right band 5's Q is thus at 45 + 2·4 + 19 = 72.
TEST(PresetRecord, ByteFieldOffsetsFollowThe19ByteStride)
{
    EXPECT_EQ(PresetRecord::peqGainAt(Channel::left, Band::at<0>()), 44u);
    EXPECT_EQ(PresetRecord::peqQAt(Channel::left, Band::at<1>()), 47u);
    EXPECT_EQ(PresetRecord::peqGainAt(Channel::right, Band::at<0>()), 63u);
    EXPECT_EQ(PresetRecord::peqQAt(Channel::right, Band::at<4>()), 72u);
    EXPECT_EQ(PresetRecord::simpleKnobAt(Channel::left, SimpleKnob::bass), 55u);
    EXPECT_EQ(PresetRecord::simpleKnobAt(Channel::right, SimpleKnob::treble), 76u);
    EXPECT_EQ(PresetRecord::vintageGainAt(Channel::left, VintageSection::low), 59u);
    EXPECT_EQ(PresetRecord::vintageGainAt(Channel::right, VintageSection::high), 80u);
    EXPECT_EQ(PresetRecord::peqFrequencyAt(Channel::right, Band::at<0>()), 28u);
    EXPECT_EQ(PresetRecord::vintageFrequencyAt(Channel::right, VintageSection::high), 42u);

    PresetRecord r;
    // Writing through a setter ties the computed offsets above to the bytes that really change.
    r.setSimpleKnob(Channel::right, SimpleKnob::mid, 77);
    EXPECT_EQ(r.bytes()[75], 77);
    EXPECT_EQ(r.simpleMid(Channel::right), 77);
    r.setVintageGain(Channel::right, VintageSection::mid, 150);
    EXPECT_EQ(r.bytes()[79], 150);
}

TEST(PresetRecord, RightBand5TypeWritesBits27To29Only)
{
    PresetRecord r;
    // Starting from all ones reveals bits that are cleared by mistake; the later start from zero
    // reveals bits that are set by mistake.
    r.setBandTypeWord(0xFFFFFFFFu);
    r.setBandType(Channel::right, Band::at<4>(), 0);
    EXPECT_EQ(r.bandTypeWord(), 0xFFFFFFFFu & ~(7u << 27));
    r.setBandType(Channel::right, Band::at<4>(), 5);
    EXPECT_EQ(r.bandTypeWord(), (0xFFFFFFFFu & ~(7u << 27)) | (5u << 27));
    EXPECT_EQ(r.bandType(Channel::right, Band::at<4>()), 5u);

    r.setBandTypeWord(0);
    r.setBandType(Channel::right, Band::at<4>(), 3);
    EXPECT_EQ(r.bandTypeWord(), 3u << 27);
    // Without the mask, the fourth bit of 0xF would spill into bit 30, which belongs to no band.
    r.setBandType(Channel::right, Band::at<4>(), 0xF); // t & 7
    EXPECT_EQ(r.bandTypeWord(), 7u << 27);
}

// A band's type occupies three bits from 3·band + 15·channel with zero-based indices, so right
// band 2 starts at 3 + 15 = 18.
TEST(PresetRecord, BandTypeFieldPositions)
{
    PresetRecord r;
    r.setBandType(Channel::left, Band::at<1>(), 3); // band 2 high shelf: bits 3-5
    EXPECT_EQ(r.bandTypeWord(), 3u << 3);
    r.setBandType(Channel::right, Band::at<1>(), 3); // right band 2: bits 18-20
    EXPECT_EQ(r.bandTypeWord(), (3u << 3) | (3u << 18));
    EXPECT_EQ(r.bandType(Channel::left, Band::at<1>()), 3u);
    EXPECT_EQ(r.bandType(Channel::right, Band::at<1>()), 3u);
    EXPECT_EQ(r.bandType(Channel::left, Band::at<0>()), 0u);
}

// The enable bit is 22 + 5·channel + band with zero-based indices, so right band 5 uses 22 + 5 + 4
// = 31. The getter is compared only with zero here, so code should treat its result as zero or
// non-zero and not expect 1.
TEST(PresetRecord, EnableBits)
{
    PresetRecord r;
    r.setBandEnabled(Channel::right, Band::at<4>(), 1);
    EXPECT_EQ(r.modeWord(), 1u << 31);
    EXPECT_NE(r.bandEnabled(Channel::right, Band::at<4>()), 0u);
    r.setModeWord(1u << 22);
    EXPECT_NE(r.bandEnabled(Channel::left, Band::at<0>()), 0u);
    EXPECT_EQ(r.bandEnabled(Channel::left, Band::at<1>()), 0u);
    r.setBandEnabled(Channel::left, Band::at<2>(), 1);
    EXPECT_EQ(r.modeWord(), (1u << 22) | (1u << 24));
    r.setBandEnabled(Channel::left, Band::at<2>(), 0);
    EXPECT_EQ(r.modeWord(), 1u << 22);
}

TEST(PresetRecord, SimpleModelAndModeKeepOtherBits)
{
    PresetRecord r;
    r.setModeWord(0xFFC00083u); // mode 3, independent, all enable bits
    r.setSimpleType(6);
    EXPECT_EQ(r.modeWord(), 0xFFC00083u | (6u << 16));
    EXPECT_EQ(r.simpleType(), 6u);
    EXPECT_EQ(r.eqMode(), 3u);
    // The old value has to be cleared before the new one goes in: 6 merely combined with 1 would
    // read back as 7. The change of mode from 3 to 4 below tests the same thing.
    r.setSimpleType(1);
    EXPECT_EQ(r.modeWord(), 0xFFC00083u | (1u << 16));
    r.setEqMode(4);
    EXPECT_EQ(r.modeWord(), 0xFFC00084u | (1u << 16));
    EXPECT_FALSE(r.channelsLinked());
    // Linking is stored inverted: bit 7 set means independent channels, so turning the link on
    // clears it and 0x84 becomes 0x04.
    r.setChannelsLinked(true);
    EXPECT_EQ(r.modeWord(), 0xFFC00004u | (1u << 16));
}

// The gain defaults are not flat: byte 100 is +5 dB on the parametric bands and 80 is +1 dB on the
// vintage sections.
TEST(PresetRecord, Defaults)
{
    const PresetRecord r = PresetRecord::withDefaults();
    const std::uint16_t peqF[5] = { 100, 300, 500, 900, 3000 };
    const std::uint16_t vinF[3] = { 100, 2000, 15000 };
    for (const Channel c : Channel::all()) {
        for (const Band b : Band::all()) {
            EXPECT_EQ(r.peqFrequency(c, b), peqF[b.index()]);
            EXPECT_EQ(r.peqGain(c, b), 100);
            EXPECT_EQ(r.peqQ(c, b), 63);
            EXPECT_EQ(r.bandType(c, b), 2u);
            EXPECT_NE(r.bandEnabled(c, b), 0u);
        }
        for (const VintageSection k : VintageSection::all()) {
            EXPECT_EQ(r.vintageFrequency(c, k), vinF[k.index()]);
            EXPECT_EQ(r.vintageGain(c, k), 80);
        }
        EXPECT_EQ(r.simpleBass(c), 50);
        EXPECT_EQ(r.simpleMid(c), 50);
        EXPECT_EQ(r.simpleTreble(c), 50);
    }
    // Only the ten enable bits are set; the clear low bits mean mode 0 with linked channels.
    EXPECT_EQ(r.modeWord(), 0xFFC00000u);
    EXPECT_EQ(r.bandTypeWord(), 0x12492492u); // type 2 (binary 010) in all ten 3-bit fields
    EXPECT_EQ(r.eqMode(), 0u);
    EXPECT_TRUE(r.channelsLinked());
    EXPECT_EQ(r.simpleType(), 0u);
    // Bytes 73, 77 and 81 are the right-channel partners of the gaps at 54, 58 and 62, each 19
    // further on.
    for (std::size_t i : { 8u, 9u, 10u, 11u, 54u, 58u, 62u, 73u, 77u, 81u })
        EXPECT_EQ(r.bytes()[i], 0);
    for (std::size_t i = 82; i < 116; ++i)
        EXPECT_EQ(r.bytes()[i], 0);
}

// Runs every kind of field setter and both link copies over a patterned record, so a write that
// strays into a gap or the tail after byte 81 changes a recognisable value.
TEST(PresetRecord, UninterpretedBytesSurviveEveryEdit)
{
    PresetRecord r = patternRecord();
    const PresetRecord before = r;
    for (const Channel c : Channel::all()) {
        for (const Band b : Band::all()) {
            r.setPeqFrequency(c, b, 1234);
            r.setPeqGain(c, b, 1);
            r.setPeqQ(c, b, 2);
            r.setBandType(c, b, 4);
            // Enables some bands and disables others, so both the setting and the clearing path
            // are exercised.
            r.setBandEnabled(c, b, (b.index() + c.index()) & 1);
        }
        for (const VintageSection k : VintageSection::all()) {
            r.setVintageFrequency(c, k, 4321);
            r.setVintageGain(c, k, 3);
        }
        for (const SimpleKnob k : SimpleKnob::all())
            r.setSimpleKnob(c, k, 4);
    }
    r.setSimpleType(5);
    r.setEqMode(2);
    r.setChannelsLinked(false);
    r.copyLeftParametricToRight();
    r.copyLeftVintageToRight();
    for (std::size_t i : { 8u, 9u, 10u, 11u, 54u, 58u, 62u, 73u, 77u, 81u })
        EXPECT_EQ(r.bytes()[i], before.bytes()[i]) << i;
    for (std::size_t i = 82; i < 116; ++i)
        EXPECT_EQ(r.bytes()[i], before.bytes()[i]) << i;
    // Uninterpreted bits of both words too.
    EXPECT_EQ(r.modeWord() & 0x0038FF78u, before.modeWord() & 0x0038FF78u);
    // Ten three-bit types fill bits 0 to 29, which leaves the top two bits to be preserved.
    EXPECT_EQ(r.bandTypeWord() & 0xC0000000u, before.bandTypeWord() & 0xC0000000u);
}

// Each copy moves its own group from left to right and nothing else. Comparing with the snapshot
// keeps the expected values independent of what the first copy has already changed.
TEST(PresetRecord, LinkCopies)
{
    PresetRecord r = patternRecord();
    const PresetRecord before = r;
    r.copyLeftParametricToRight();
    const Channel left = Channel::left;
    const Channel right = Channel::right;
    for (const Band b : Band::all()) {
        EXPECT_EQ(r.peqFrequency(right, b), before.peqFrequency(left, b));
        EXPECT_EQ(r.peqGain(right, b), before.peqGain(left, b));
        EXPECT_EQ(r.peqQ(right, b), before.peqQ(left, b));
    }
    // The vintage fields and the simple knobs are not part of the parametric copy.
    for (const VintageSection k : VintageSection::all()) {
        EXPECT_EQ(r.vintageFrequency(right, k), before.vintageFrequency(right, k));
        EXPECT_EQ(r.vintageGain(right, k), before.vintageGain(right, k));
    }
    for (const SimpleKnob k : SimpleKnob::all())
        EXPECT_EQ(r.simpleKnob(right, k), before.simpleKnob(right, k));
    // Runs on the result of the first copy; the simple knobs must still hold their original
    // right-channel values after both.
    r.copyLeftVintageToRight();
    for (const VintageSection k : VintageSection::all()) {
        EXPECT_EQ(r.vintageFrequency(right, k), before.vintageFrequency(left, k));
        EXPECT_EQ(r.vintageGain(right, k), before.vintageGain(left, k));
    }
    for (const SimpleKnob k : SimpleKnob::all())
        EXPECT_EQ(r.simpleKnob(right, k), before.simpleKnob(right, k));
}

} // namespace
} // namespace calyra
