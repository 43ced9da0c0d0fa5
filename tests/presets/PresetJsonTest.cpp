/*
 * Checks that PresetJson turns a preset into JSON text and back without losing a byte, and that it
 * refuses text it cannot take with the key and the reason. Round trips run over the factory
 * presets, over extreme and random records, and through a file. One parameterised test looks up
 * single keys of a prepared record. Another takes valid JSON, replaces one piece and compares the
 * whole error text, so any change of wording or key name shows here.
 */
#include "presets/PresetJson.h"
#include "sim/FactoryContent.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>

namespace calyra {
namespace {

// Pairs a factory record with its title, copied into the byte array a preset carries. The copy has
// no bound of its own, so a factory title must not be longer than TitleBytes.
PresetJson::Preset factoryPreset(std::size_t index)
{
    const PedalMemory::Title title = FactoryContent::title(index);
    TitleBytes bytes {};
    std::copy(title.begin(), title.end(), bytes.begin());
    return { FactoryContent::preset(index), bytes };
}

// Read as JSON and written back, the record and title are the bytes they
// were, and the JSON read back is the JSON written.
void expectRoundTrip(const PresetJson::Preset& preset)
{
    // Encodes, decodes and encodes again. Comparing the second text with the first also catches a
    // value that decodes correctly but would be written in another form the next time.
    const std::string text = PresetJson::encode(preset);
    const Expected<PresetJson::Preset> read = PresetJson::decode(text);
    // A failed ASSERT leaves only this helper, not the test that called it, so the loops below go
    // on to their next preset. It also guards the accesses to read that follow.
    ASSERT_TRUE(read.outcome().succeeded()) << read.outcome().context() << "\n" << text;
    EXPECT_EQ(read->record, preset.record) << text;
    // The title is optional, so a preset without one must come back without one and not with a
    // blank title.
    EXPECT_EQ(read->title, preset.title) << text;
    EXPECT_EQ(PresetJson::encode(read.value()), text);
}

TEST(PresetJson, EveryFactoryPresetComesBackByteForByte)
{
    for (std::size_t index = 0; index < PedalMemory::presetCount; ++index) {
        // Adds the index to any failure reported inside the helper, where the line number alone
        // would be the same for every preset.
        SCOPED_TRACE(index);
        expectRoundTrip(factoryPreset(index));
    }
}

// Records the editors never make: every byte 0, every byte 255, random bytes,
// titles that text cannot carry. Their codes stand where units cannot.
TEST(PresetJson, RecordsBeyondWhatTheUnitsSayComeBackByteForByte)
{
    // The only round trip in this test without a title.
    PresetJson::Preset zero { PresetRecord(), std::nullopt };
    expectRoundTrip(zero);
    PresetRecord::Bytes full {};
    full.fill(0xFF);
    TitleBytes zeroPadded {};
    // Four letters followed by ten zero bytes. A title made from text is padded with spaces, so
    // writing this one as plain "Lead" would bring back other bytes.
    std::copy_n("Lead", 4, zeroPadded.begin());
    expectRoundTrip({ PresetRecord(full), zeroPadded });
    // The fixed seed makes the 200 records and titles the same on every run, so the round number
    // in the trace is enough to find a failing one again.
    std::mt19937 random(2026);
    for (int round = 0; round < 200; ++round) {
        PresetRecord::Bytes bytes {};
        TitleBytes title {};
        for (auto& byte : bytes)
            byte = static_cast<std::uint8_t>(random());
        for (auto& byte : title)
            byte = static_cast<std::uint8_t>(random());
        SCOPED_TRACE(round);
        expectRoundTrip({ PresetRecord(bytes), title });
    }
    // A character cut at the 14th byte, and a title with leading spaces.
    expectRoundTrip({ PresetRecord::withDefaults(), PresetTitleText::fromText("  Über Lead 12") });
    TitleBytes cut = PresetTitleText::fromText("Über Lead 1234");
    // Index 13 is the last of the 14 bytes. 0xC3 opens a two-byte UTF-8 character whose second
    // byte has no room left, so the title is not valid UTF-8 and has to come back from its bytes.
    cut[13] = 0xC3;
    expectRoundTrip({ PresetRecord::withDefaults(), cut });
}

struct KeyCase {
    // The path from the top of the JSON to the value, its parts joined by dots, as
    // PresetJson::keyValues and the error texts write it.
    const char* key;
    // The value as JSON text: a string keeps its quotes and a gain its decimal, so "5.0" and "5"
    // would differ.
    const char* value;
};

// GoogleTest calls this to name the parameter in its output; otherwise it would print the bytes of
// the two pointers.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.key;
}

class PresetJsonKeys : public ::testing::TestWithParam<KeyCase> { };

// The editor's defaults, with a few fields set, as the keys say them.
TEST_P(PresetJsonKeys, SayTheValuesInTheirUnitsOrTheirCodes)
{
    // The setters take the pedal's codes, and their bands count from 0 while the keys count from
    // 1: Band::at<0>() appears as band_1 and Band::at<4>() as band_5. Some values are legal and
    // appear in units; others lie outside and must appear under a key ending in _code.
    PresetRecord record = PresetRecord::withDefaults();
    record.setBandType(Channel::left, Band::at<0>(), PresetRecord::highPass);
    record.setBandEnabled(Channel::right, Band::at<4>(), 0);
    record.setPeqQ(Channel::left, Band::at<1>(), 6);
    // Gain code 0 is -15.0 dB and each step adds 0.2 dB, so 150 would be 15.0 dB. The 151 on the
    // next line is one step too far and appears as gain_code.
    record.setPeqGain(Channel::left, Band::at<2>(), 0);
    record.setPeqGain(Channel::right, Band::at<2>(), 151);
    // Five band types have names, while type_code accepts 0 to 7; 5 has no name and is written as
    // its number.
    record.setBandType(Channel::right, Band::at<3>(), 5);
    // One below the 20 Hz at which frequency_hz starts, so it is kept as frequency_code 19.
    record.setPeqFrequency(Channel::right, Band::at<0>(), 19);
    record.setSimpleType(PresetRecord::wah);
    record.setEqMode(PresetRecord::vintagePlusParametric);
    record.setChannelsLinked(false);
    // A knob runs from 0 to 100, so 101 becomes treble_code on the right channel, while the left
    // one keeps its default of 50 under the plain key.
    record.setSimpleKnob(Channel::right, SimpleKnob::treble, 101);
    // No setter is used here: the byte belongs to no named key and must appear under unnamed_bytes
    // with its offset.
    record.bytes()[84] = 12;
    // The bit is added with OR because byte 0 also holds the EQ mode set above, which a plain
    // assignment would wipe out. Only the added 8 may appear under unnamed_bytes.0.
    record.bytes()[0] = static_cast<std::uint8_t>(record.bytes()[0] | 0x08);
    const auto keys = PresetJson::keyValues({ record, PresetTitleText::fromText("Glassy Crunch!") });

    const auto found
        = std::find_if(keys.begin(), keys.end(), [](const auto& key) { return key.first == GetParam().key; });
    // Stops before found is dereferenced when the key is absent, and names the key that was looked
    // for.
    ASSERT_NE(found, keys.end()) << GetParam().key;
    EXPECT_EQ(found->second, GetParam().value);
}

// Each case checks one key of the same record. Fields set to legal values, such as Q code 6 shown
// as 0.69, stand beside untouched defaults and values that only a code can express. The last two
// cases are the bits and the byte no named key covers.
INSTANTIATE_TEST_SUITE_P(PresetJson, PresetJsonKeys,
    ::testing::Values(KeyCase { "title", "\"Glassy Crunch!\"" }, KeyCase { "eq_mode", "\"vintage+parametric\"" },
        KeyCase { "channels", "\"independent\"" }, KeyCase { "simple_model_code", "4" },
        KeyCase { "left.parametric.band_1.enabled", "true" },
        KeyCase { "left.parametric.band_1.type", "\"high-pass\"" },
        KeyCase { "left.parametric.band_1.frequency_hz", "100" }, KeyCase { "left.parametric.band_1.gain_db", "5.0" },
        KeyCase { "left.parametric.band_1.q", "6.24" }, KeyCase { "left.parametric.band_2.q", "0.69" },
        KeyCase { "left.parametric.band_3.gain_db", "-15.0" }, KeyCase { "right.parametric.band_3.gain_code", "151" },
        KeyCase { "right.parametric.band_4.type_code", "5" }, KeyCase { "right.parametric.band_5.enabled", "false" },
        KeyCase { "right.parametric.band_1.frequency_code", "19" }, KeyCase { "left.simple.treble", "50" },
        KeyCase { "right.simple.treble_code", "101" }, KeyCase { "left.vintage.mid.frequency_hz", "2000" },
        KeyCase { "right.vintage.high.gain_db", "1.0" }, KeyCase { "unnamed_bytes.0", "8" },
        KeyCase { "unnamed_bytes.84", "12" }),
    [](const ::testing::TestParamInfo<KeyCase>& caseInfo) {
        // GoogleTest allows only letters, digits and underscores in a test name, so the dots of
        // the key are replaced. Two keys that differed only in a dot and an underscore would
        // clash.
        std::string name = caseInfo.param.key;
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

struct Refusal {
    const char* name;
    // The defaults' JSON with `from` replaced by `to`.
    const char* from;
    const char* to;
    // The complete error text: the key's path, a colon and what is wrong with the value.
    const char* said;
};

void PrintTo(const Refusal& c, std::ostream* os)
{
    *os << c.name;
}

class PresetJsonRefusals : public ::testing::TestWithParam<Refusal> { };

TEST_P(PresetJsonRefusals, NameTheKeyAndWhatIsWrong)
{
    std::string text = PresetJson::encode({ PresetRecord::withDefaults(), PresetTitleText::fromText("Init") });
    // find stops at the first match. Keys such as "gain_db" occur for every band, so the piece
    // replaced is that of the left channel's band_1, which the expected texts name.
    const std::size_t at = text.find(GetParam().from);
    // Fails the case when the encoder no longer writes the piece to be replaced; without this the
    // unchanged JSON would be tested.
    ASSERT_NE(at, std::string::npos) << GetParam().from;
    text.replace(at, std::string(GetParam().from).size(), GetParam().to);

    const Expected<PresetJson::Preset> read = PresetJson::decode(text);

    EXPECT_EQ(read.outcome().statusNow(), Status::badFile);
    EXPECT_EQ(read.outcome().context(), GetParam().said);
}

// Some cases sit right at a limit: 3.1 dB falls between the steps 3.0 and 3.2, type_code 8 is one
// past 7, and "Fifteen bytes!!" is one byte over 14. A misspelt key is both unknown and the cause
// of a missing one, and it is the missing one that is told. In byte 0 the free bits are 120, that
// is 64 + 32 + 16 + 8, so 1 is refused there while the 8 of the keys test is accepted.
INSTANTIATE_TEST_SUITE_P(PresetJson, PresetJsonRefusals,
    ::testing::Values(
        Refusal { "gain_between_steps", "\"gain_db\": 5.0", "\"gain_db\": 3.1",
            "left.parametric.band_1.gain_db: 3.1 is no step of the pedal's (0.2 dB); the nearest are 3.0 and 3.2" },
        Refusal { "gain_too_high", "\"gain_db\": 5.0", "\"gain_db\": 15.2",
            "left.parametric.band_1.gain_db: 15.2 is not a gain from -15 to 15 dB" },
        Refusal { "gain_as_text", "\"gain_db\": 5.0", "\"gain_db\": \"5\"",
            "left.parametric.band_1.gain_db: \"5\" is not a gain from -15 to 15 dB" },
        Refusal { "q_between_steps", "\"q\": 6.24", "\"q\": 0.7",
            "left.parametric.band_1.q: 0.7 is no step of the pedal's; the nearest are 0.69 and 0.78" },
        Refusal {
            "q_too_low", "\"q\": 6.24", "\"q\": 0.05", "left.parametric.band_1.q: 0.05 is not a Q from 0.1 to 8" },
        Refusal { "frequency_too_low", "\"frequency_hz\": 100", "\"frequency_hz\": 19",
            "left.parametric.band_1.frequency_hz: 19 is not a whole number from 20 to 20000" },
        Refusal { "frequency_not_whole", "\"frequency_hz\": 100", "\"frequency_hz\": 100.5",
            "left.parametric.band_1.frequency_hz: 100.5 is not a whole number from 20 to 20000" },
        Refusal { "unknown_type", "\"type\": \"peak\"", "\"type\": \"notch\"",
            "left.parametric.band_1.type: \"notch\" is none of high-pass, low-shelf, peak, high-shelf, low-pass" },
        Refusal { "code_out_of_range", "\"type\": \"peak\"", "\"type_code\": 8",
            "left.parametric.band_1.type_code: 8 is not a whole number from 0 to 7" },
        Refusal { "both_value_and_code", "\"type\": \"peak\"", "\"type\": \"peak\", \"type_code\": 2",
            "left.parametric.band_1.type: is given twice, also as type_code; give one" },
        Refusal { "enabled_as_number", "\"enabled\": true", "\"enabled\": 1",
            "left.parametric.band_1.enabled: 1 is neither true nor false" },
        Refusal { "knob_too_far", "\"bass\": 50", "\"bass\": 101",
            "left.simple.bass: 101 is not a whole number from 0 to 100" },
        Refusal { "misspelt_key", "\"treble\": 50", "\"trebel\": 50", "left.simple.treble: is missing" },
        Refusal { "unknown_key", "\"channels\"", "\"volume_db\": 0, \"channels\"", "volume_db: is no key of a preset" },
        Refusal { "missing_channel", "\"right\": {", "\"rite\": {", "right: is missing" },
        Refusal { "channels_misnamed", "\"channels\": \"linked\"", "\"channels\": \"stereo\"",
            "channels: \"stereo\" is neither linked nor independent" },
        Refusal { "eq_mode_unknown", "\"eq_mode\": \"parametric\"", "\"eq_mode\": \"pultec\"",
            "eq_mode: \"pultec\" is none of parametric, simple, vintage, simple+parametric, vintage+parametric" },
        Refusal { "title_too_long", "\"title\": \"Init\"", "\"title\": \"Fifteen bytes!!\"",
            "title: the title \"Fifteen bytes!!\" is 15 bytes long; the pedal keeps at most 14" },
        Refusal { "title_bytes_short", "\"title\": \"Init\"", "\"title_bytes\": \"41\"",
            "title_bytes: \"41\" is not 14 bytes in hex (28 digits)" },
        Refusal { "unnamed_byte_on_a_named_one", "\"unnamed_bytes\": {}", "\"unnamed_bytes\": {\"44\": 1}",
            "unnamed_bytes.44: 1 sets bits that named keys hold (the whole byte)" },
        Refusal { "unnamed_bits_on_the_eq_mode", "\"unnamed_bytes\": {}", "\"unnamed_bytes\": {\"0\": 1}",
            "unnamed_bytes.0: 1 sets bits that named keys hold (only 120's bits are free here)" },
        Refusal { "unnamed_offset_beyond_the_record", "\"unnamed_bytes\": {}", "\"unnamed_bytes\": {\"116\": 1}",
            "unnamed_bytes.116: is no key of a preset" }),
    [](const ::testing::TestParamInfo<Refusal>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(PresetJson, TextThatIsNoJsonSaysWhere)
{
    // The stray word stands on the third line of the text, which the message must say. The column
    // and the rest are the parser's own words and are not compared.
    const Expected<PresetJson::Preset> read = PresetJson::decode("{\n  \"title\": \"Init\",\n  oops\n}\n");
    EXPECT_EQ(read.outcome().statusNow(), Status::badFile);
    EXPECT_EQ(read.outcome().context().rfind("not JSON: parse error at line 3, column ", 0), 0u)
        << read.outcome().context();
    // Valid JSON, but an array: the refusal comes from the preset's own rules and names the whole
    // preset, as there is no key to name.
    EXPECT_EQ(PresetJson::decode("[]").outcome().context(), "the preset: must be an object {...}");
    // Well-formed as a number but too large for a double. It is refused while parsing, before any
    // key is looked at, so title is not mentioned.
    EXPECT_EQ(
        PresetJson::decode("{\"title\": 1e9999}").outcome().context(), "not JSON: number overflow parsing '1e9999'");
}

TEST(PresetJson, AFileIsWrittenWholeAndReadBack)
{
    const test::TemporaryFolder folder;
    const auto file = folder.path / "lead.json";
    // A factory preset is enough here; odd records are covered by the round trips, and this test
    // is about the file.
    const PresetJson::Preset preset = factoryPreset(3);
    ASSERT_TRUE(PresetJson::write(file, preset).succeeded());

    const Expected<PresetJson::Preset> read = PresetJson::read(file);

    ASSERT_TRUE(read.outcome().succeeded()) << read.outcome().context();
    EXPECT_EQ(read->record, preset.record);
    EXPECT_TRUE(PresetJson::isJsonFile(file));
    EXPECT_FALSE(PresetJson::isJsonFile(folder.path / "lead.bin"));
    // No such file was written. Reading it gives the same status as a file with bad content, and
    // nothing is thrown.
    EXPECT_EQ(PresetJson::read(folder.path / "none.json").outcome().statusNow(), Status::badFile);
}

} // namespace
} // namespace calyra
