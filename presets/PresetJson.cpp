/*
 * Turns a preset into JSON text and back. Writing builds one ordered object, with a readable value
 * where a key has one and a raw code where not, and gathers the bits no key names by their byte
 * offset; the text and the flat key list both come from that object. Reading walks the same keys
 * through a helper that notes which were taken and throws at the first wrong, missing or left-over
 * one, which decode turns into a failure. The name tables, ranges and bit mask serve both
 * directions, so a change to one of them changes what is written and what is accepted.
 */
#include "presets/PresetJson.h"

#include "files/AtomicFileWriter.h"
#include "files/FileHandle.h"
#include "files/RegularFile.h"
#include "platform/FileAccess.h"
#include "presets/LocalPresetFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <set>
#include <stdexcept>

namespace calyra {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* channelKeys[Channel::count] = { "left", "right" };
constexpr const char* knobKeys[SimpleKnob::count] = { "bass", "mid", "treble" };
constexpr const char* sectionKeys[VintageSection::count] = { "low", "mid", "high" };
// Indexed by the record's codes; a code without a name is written as a code.
const std::vector<const char*> eqModeNames
    = { "parametric", "simple", "vintage", "simple+parametric", "vintage+parametric", nullptr, nullptr, nullptr };
// Code 4 is the "Wah" button's, which has no model and is never stored.
const std::vector<const char*> simpleModelNames
    = { "tone-f", "tone-m", "tone-v", "bass-treble", nullptr, "tilt", "scooped-tilt", nullptr };
// The empty places matter: Fields::name takes size() - 1, here 7, as the highest raw code, and
// putName writes a null place as a code.
const std::vector<const char*> bandTypeNames
    = { "high-pass", "low-shelf", "peak", "high-shelf", "low-pass", nullptr, nullptr, nullptr };

// The editors' range of a frequency, and the largest gain, Q and knob codes
// with a meaning.
constexpr unsigned lowestHz = 20;
constexpr unsigned highestHz = 20000;
constexpr unsigned highestGainByte = 150;
constexpr unsigned highestQByte = 81;
constexpr unsigned highestKnob = 100;

// The bits of the two words that keys name: mode bits 0-2 (EQ mode), 7
// (channel link), 16-18 (simple model) and 22-31 (band enables); band types
// in bits 0-29.
constexpr std::uint32_t namedModeBits = 0x7u | 0x80u | (0x7u << 16) | (0x3FFu << 22);
constexpr std::uint32_t namedBandTypeBits = 0x3FFFFFFFu;

// Every bit a key names set, every other bit clear.
PresetRecord namedBits()
{
    // Whole fields are set, not only their meaningful range, because a raw code may use the full
    // width: a frequency_code up to 65535 is still a named value.
    PresetRecord mask;
    mask.setModeWord(namedModeBits);
    mask.setBandTypeWord(namedBandTypeBits);
    for (const Channel c : Channel::all()) {
        for (const Band b : Band::all()) {
            mask.setPeqFrequency(c, b, 0xFFFF);
            mask.setPeqGain(c, b, 0xFF);
            mask.setPeqQ(c, b, 0xFF);
        }
        for (const VintageSection k : VintageSection::all()) {
            mask.setVintageFrequency(c, k, 0xFFFF);
            mask.setVintageGain(c, k, 0xFF);
        }
        for (const SimpleKnob j : SimpleKnob::all())
            mask.setSimpleKnob(c, j, 0xFF);
    }
    return mask;
}

const PresetRecord& namedMask()
{
    static const PresetRecord mask = namedBits();
    return mask;
}

// A gain byte in decibels, as the pedal means it: steps of 0.2 dB, byte 75 at 0 dB.
double gainDb(unsigned gainByte)
{
    // Byte 0 gives -15, byte 75 gives 0, byte 80 gives 1 and byte 150 gives 15.
    return (static_cast<double>(gainByte) - 75.0) / 5.0;
}

// A Q byte's quality factor to two decimals, which tell all 82 steps apart.
double qValue(unsigned qByte)
{
    // Fields::q compares with these same rounded values, so a Q written here is found again when
    // read.
    return std::round(static_cast<double>(PresetRecord::qFromByte(qByte)) * 100.0) / 100.0;
}

std::string numberText(double value)
{
    // Spelled by the JSON writer, so a step named in an error can be copied into the file as it
    // stands.
    return Json(value).dump();
}

std::string hexText(const std::uint8_t* bytes, std::size_t count)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t index = 0; index < count; ++index) {
        text += digits[bytes[index] >> 4];
        text += digits[bytes[index] & 0x0F];
    }
    return text;
}

// The key's value, or its raw code under `codeKey` where the key cannot say it.
void put(
    Json& object, const std::string& key, const std::string& codeKey, bool sayable, const Json& value, unsigned code)
{
    if (sayable)
        object[key] = value;
    else
        object[codeKey] = code;
}

void putName(Json& object, const std::string& key, const std::vector<const char*>& names, unsigned code)
{
    // A code past the table and a code with a null place are treated alike: simple model 4 is
    // written as "simple_model_code": 4.
    const char* name = code < names.size() ? names[code] : nullptr;
    put(object, key, key + "_code", name != nullptr, name != nullptr ? Json(name) : Json(), code);
}

void putFrequency(Json& object, unsigned hz)
{
    // 440 is written as frequency_hz, while 19 or 20001 goes under frequency_code; both carry the
    // same number.
    put(object, "frequency_hz", "frequency_code", hz >= lowestHz && hz <= highestHz, hz, hz);
}

void putGain(Json& object, unsigned gainByte)
{
    put(object, "gain_db", "gain_code", gainByte <= highestGainByte, gainDb(gainByte), gainByte);
}

Json channelObject(const PresetRecord& record, Channel c)
{
    // The order of these assignments is the order in the text and in keyValues, since ordered_json
    // keeps keys as they were added.
    Json parametric = Json::object();
    for (const Band b : Band::all()) {
        Json band = Json::object();
        band["enabled"] = record.bandEnabled(c, b) != 0;
        putName(band, "type", bandTypeNames, record.bandType(c, b));
        putFrequency(band, record.peqFrequency(c, b));
        putGain(band, record.peqGain(c, b));
        const unsigned qByte = record.peqQ(c, b);
        put(band, "q", "q_code", qByte <= highestQByte, qValue(qByte), qByte);
        parametric["band_" + std::to_string(b.index() + 1)] = band;
    }
    Json simple = Json::object();
    for (const SimpleKnob j : SimpleKnob::all()) {
        const unsigned position = record.simpleKnob(c, j);
        const char* const key = knobKeys[j.index()];
        put(simple, key, std::string(key) + "_code", position <= highestKnob, position, position);
    }
    Json vintage = Json::object();
    for (const VintageSection k : VintageSection::all()) {
        Json section = Json::object();
        putFrequency(section, record.vintageFrequency(c, k));
        putGain(section, record.vintageGain(c, k));
        vintage[sectionKeys[k.index()]] = section;
    }
    Json channel = Json::object();
    channel["parametric"] = parametric;
    channel["simple"] = simple;
    channel["vintage"] = vintage;
    return channel;
}

Json presetObject(const PresetJson::Preset& preset)
{
    const PresetRecord& record = preset.record;
    Json object = Json::object();
    if (preset.name)
        object["name"] = *preset.name;
    if (preset.title) {
        // The text stands for the title only when it gives back its 14 bytes.
        const std::string text = PresetTitleText::trimmed(*preset.title);
        if (PresetTitleText::check(text).succeeded() && PresetTitleText::fromText(text) == *preset.title)
            object["title"] = text;
        else
            object["title_bytes"] = hexText(preset.title->data(), preset.title->size());
    }
    putName(object, "eq_mode", eqModeNames, record.eqMode());
    object["channels"] = record.channelsLinked() ? "linked" : "independent";
    putName(object, "simple_model", simpleModelNames, record.simpleType());
    for (const Channel c : Channel::all())
        object[channelKeys[c.index()]] = channelObject(record, c);
    // Written even when empty, because readUnnamedBytes needs the key.
    Json unnamed = Json::object();
    // Keeps only what the mask leaves: a byte 0x85 whose named bits are 0x80 is written as 5. Zero
    // remainders are left out, and a missing offset adds no bits when read back.
    for (std::size_t offset = 0; offset < PresetRecord::size; ++offset)
        if (const unsigned rest
            = unsigned { record.bytes()[offset] } & ~unsigned { namedMask().bytes()[offset] } & 0xFFu;
            rest != 0)
            unnamed[std::to_string(offset)] = rest;
    object["unnamed_bytes"] = unnamed;
    return object;
}

// What is wrong with a key, its path first.
class KeyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The keys of one object as they are read: each is taken once, a missing
// one and one left over are errors that name their path.
class Fields {
public:
    Fields(const Json& value, std::string objectPath)
        : object(value)
        , path(std::move(objectPath))
    {
        // Refused here, so the lookups below can count on an object; an empty path stands for the
        // whole preset.
        if (!object.is_object())
            throw KeyError((path.empty() ? std::string("the preset") : path) + ": must be an object {...}");
    }

    std::string pathOf(const std::string& key) const { return path.empty() ? key : path + "." + key; }

    [[noreturn]] void fail(const std::string& key, const std::string& what) const
    {
        throw KeyError(pathOf(key) + ": " + what);
    }

    // Marks the key as taken whatever its value, so finish complains only of keys nobody asked
    // for.
    const Json* find(const std::string& key)
    {
        const auto found = object.find(key);
        if (found == object.end())
            return nullptr;
        taken.insert(key);
        return &*found;
    }

    const Json& need(const std::string& key)
    {
        const Json* value = find(key);
        if (value == nullptr)
            fail(key, "is missing");
        return *value;
    }

    // The child notes its own taken keys, so it needs its own finish; the parent's covers one
    // level only.
    Fields child(const std::string& key) { return Fields(need(key), pathOf(key)); }

    // Has to come after the last lookup: a key not asked for by then is an error. This is how a
    // misspelt optional key is found instead of being passed over.
    void finish() const
    {
        for (const auto& item : object.items())
            if (taken.count(item.key()) == 0)
                fail(item.key(), "is no key of a preset");
    }

    unsigned wholeNumber(const std::string& key, const Json& value, unsigned lowest, unsigned highest) const
    {
        // A number with a decimal point, even 5.0, is refused, as JSON keeps it as a
        // floating-point value. An integer too large for long long turns negative in get and fails
        // the lower bound, which is 0 or more.
        if (!value.is_number_integer() || value.get<long long>() < static_cast<long long>(lowest)
            || value.get<long long>() > static_cast<long long>(highest))
            fail(key,
                value.dump() + " is not a whole number from " + std::to_string(lowest) + " to "
                    + std::to_string(highest));
        return static_cast<unsigned>(value.get<long long>());
    }

    // The key's value as `named` reads it, or its raw code; one of the two.
    template <typename Named>
    unsigned either(const std::string& key, const std::string& codeKey, unsigned highestCode, Named named)
    {
        const Json* value = find(key);
        const Json* code = find(codeKey);
        if (value != nullptr && code != nullptr)
            fail(key, "is given twice, also as " + codeKey + "; give one");
        // A raw code is accepted even where a readable value exists: gain_code 75 reads as 0 dB
        // and is written back as gain_db.
        if (code != nullptr)
            return wholeNumber(codeKey, *code, 0, highestCode);
        if (value == nullptr)
            fail(key, "is missing");
        return named(*value);
    }

    unsigned name(const std::string& key, const std::vector<const char*>& names)
    {
        // With eight places in the table, the raw codes run from 0 to 7. The choices for the error
        // are gathered on the way; fail does not return, so the lambda needs no value after it.
        return either(key, key + "_code", static_cast<unsigned>(names.size() - 1), [&](const Json& value) {
            std::string choices;
            for (unsigned code = 0; code < names.size(); ++code) {
                if (names[code] == nullptr)
                    continue;
                if (value.is_string() && value.get<std::string>() == names[code])
                    return code;
                choices += (choices.empty() ? "" : ", ") + std::string(names[code]);
            }
            fail(key, value.dump() + " is none of " + choices);
        });
    }

    unsigned frequency(const std::string& key = "frequency_hz")
    {
        return either(key, "frequency_code", 0xFFFF,
            [&](const Json& value) { return wholeNumber(key, value, lowestHz, highestHz); });
    }

    unsigned gain(const std::string& key = "gain_db")
    {
        return either(key, "gain_code", 0xFF, [&](const Json& value) {
            // A value that is no number becomes NAN. These comparisons with NAN are false, so the
            // negated range test below refuses it; written as two tests for being outside, it
            // would let it pass.
            const double db = value.is_number() ? value.get<double>() : NAN;
            if (!(db >= gainDb(0) - 1e-9 && db <= gainDb(highestGainByte) + 1e-9))
                fail(key, value.dump() + " is not a gain from -15 to 15 dB");
            // Undoes gainDb: 1.4 dB gives (1.4 + 15) * 5 = 82. A decimal such as 1.4 is not exact
            // in binary, hence the small tolerance below; without it a proper step could be
            // refused.
            const double step = (db + 15.0) * 5.0;
            // The tiny addition keeps a value a hair under a step, even one a hair under -15, from
            // falling to the step beneath or below zero. 1.5 dB gives 82.5, so 82 is below and the
            // error names 1.4 and 1.6.
            const auto below = static_cast<unsigned>(std::floor(step + 1e-6));
            if (std::fabs(step - std::round(step)) > 1e-6)
                fail(key,
                    value.dump() + " is no step of the pedal's (0.2 dB); the nearest are " + numberText(gainDb(below))
                        + " and " + numberText(gainDb(below + 1)));
            // Rounded, not cut: 81.9999999 has to become 82.
            return static_cast<unsigned>(std::lround(step));
        });
    }

    unsigned q(const std::string& key = "q")
    {
        return either(key, "q_code", 0xFF, [&](const Json& value) {
            const double factor = value.is_number() ? value.get<double>() : NAN;
            if (!(factor >= qValue(0) - 1e-9 && factor <= qValue(highestQByte) + 1e-9))
                fail(key, value.dump() + " is not a Q from 0.1 to 8");
            unsigned below = 0;
            // Looks through the steps by value instead of undoing qFromByte. `below` ends as the
            // last byte whose factor is under the given one, and with the next byte gives the two
            // the error names; this counts on factors that rise with the byte.
            for (unsigned qByte = 0; qByte <= highestQByte; ++qByte) {
                if (std::fabs(qValue(qByte) - factor) < 1e-9)
                    return qByte;
                if (qValue(qByte) < factor)
                    below = qByte;
            }
            fail(key,
                value.dump() + " is no step of the pedal's; the nearest are " + numberText(qValue(below)) + " and "
                    + numberText(qValue(below + 1)));
        });
    }

    bool flag(const std::string& key)
    {
        const Json& value = need(key);
        if (!value.is_boolean())
            fail(key, value.dump() + " is neither true nor false");
        return value.get<bool>();
    }

    bool choice(const std::string& key, const char* yes, const char* no)
    {
        const Json& value = need(key);
        // A value that is no string compares unequal to both words and so reaches the failure.
        if (value == yes || value == no)
            return value == yes;
        fail(key, value.dump() + " is neither " + yes + " nor " + no);
    }

private:
    // A reference: the parsed JSON has to outlive this object and each child made from it. decode
    // holds it for the whole read.
    const Json& object;
    std::string path;
    std::set<std::string> taken;
};

std::optional<TitleBytes> readTitle(Fields& fields)
{
    // Both are optional; a preset with neither has no title, which is not the same as a blank one.
    const Json* text = fields.find("title");
    const Json* bytes = fields.find("title_bytes");
    if (text != nullptr && bytes != nullptr)
        fields.fail("title", "is given twice, also as title_bytes; give one");
    if (text != nullptr) {
        if (!text->is_string())
            fields.fail("title", text->dump() + " is no text");
        if (const Outcome checked = PresetTitleText::check(text->get<std::string>()); !checked.succeeded())
            fields.fail("title", checked.context());
        return PresetTitleText::fromText(text->get<std::string>());
    }
    if (bytes == nullptr)
        return std::nullopt;
    // Anything but a string becomes an empty text, which fails the length test below with the same
    // message.
    const std::string hex = bytes->is_string() ? bytes->get<std::string>() : std::string();
    TitleBytes title {};
    if (hex.size() != 2 * title.size() || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        fields.fail("title_bytes", bytes->dump() + " is not 14 bytes in hex (28 digits)");
    // The test above left only hex digits, so stoul cannot fail here; "4a" gives 74.
    for (std::size_t index = 0; index < title.size(); ++index)
        title[index] = static_cast<std::uint8_t>(std::stoul(hex.substr(2 * index, 2), nullptr, 16));
    return title;
}

void readChannel(Fields& preset, Channel c, PresetRecord& record)
{
    Fields channel = preset.child(channelKeys[c.index()]);
    Fields parametric = channel.child("parametric");
    for (const Band b : Band::all()) {
        Fields band = parametric.child("band_" + std::to_string(b.index() + 1));
        record.setBandEnabled(c, b, band.flag("enabled") ? 1u : 0u);
        record.setBandType(c, b, band.name("type", bandTypeNames));
        // The narrowing casts here and below lose nothing: frequency gives at most 0xFFFF, gain
        // and q at most 0xFF, also for raw codes.
        record.setPeqFrequency(c, b, static_cast<std::uint16_t>(band.frequency()));
        record.setPeqGain(c, b, static_cast<std::uint8_t>(band.gain()));
        record.setPeqQ(c, b, static_cast<std::uint8_t>(band.q()));
        band.finish();
    }
    parametric.finish();
    Fields simple = channel.child("simple");
    for (const SimpleKnob j : SimpleKnob::all()) {
        const std::string key = knobKeys[j.index()];
        const unsigned position = simple.either(key, key + "_code", 0xFF,
            [&](const Json& value) { return simple.wholeNumber(key, value, 0, highestKnob); });
        record.setSimpleKnob(c, j, static_cast<std::uint8_t>(position));
    }
    simple.finish();
    Fields vintage = channel.child("vintage");
    for (const VintageSection k : VintageSection::all()) {
        Fields section = vintage.child(sectionKeys[k.index()]);
        record.setVintageFrequency(c, k, static_cast<std::uint16_t>(section.frequency()));
        record.setVintageGain(c, k, static_cast<std::uint8_t>(section.gain()));
        section.finish();
    }
    vintage.finish();
    channel.finish();
}

// The bytes no key names, by offset: each holds only bits that no key holds.
void readUnnamedBytes(Fields& preset, PresetRecord& record)
{
    Fields unnamed = preset.child("unnamed_bytes");
    for (std::size_t offset = 0; offset < PresetRecord::size; ++offset) {
        // Plain decimal offsets: "07" or one past the record's end is not looked up, and finish
        // refuses it.
        const std::string key = std::to_string(offset);
        const Json* value = unnamed.find(key);
        if (value == nullptr)
            continue;
        const unsigned byte = unnamed.wholeNumber(key, *value, 0, 0xFF);
        const unsigned named = namedMask().bytes()[offset];
        // Stops a bit from being given twice. With named bits 0x80 the value 133 (0x85) is
        // refused, and the message tells that only 127's bits are free.
        if ((byte & named) != 0)
            unnamed.fail(key,
                std::to_string(byte) + " sets bits that named keys hold"
                    + (named == 0xFF ? std::string(" (the whole byte)")
                                     : " (only " + std::to_string(~named & 0xFFu) + "'s bits are free here)"));
        // Joined with OR, so the bits the named keys have set in this byte stay as they are.
        record.bytes()[offset] = static_cast<std::uint8_t>(unsigned { record.bytes()[offset] } | byte);
    }
    unnamed.finish();
}

PresetJson::Preset readPreset(const Json& object)
{
    Fields fields(object, "");
    PresetJson::Preset preset;
    PresetRecord& record = preset.record;
    if (const Json* name = fields.find("name")) {
        if (!name->is_string())
            fields.fail("name", name->dump() + " is no text");
        if (const Outcome checked = LocalPresetFile::checkName(name->get<std::string>()); !checked.succeeded())
            fields.fail("name", checked.context());
        preset.name = name->get<std::string>();
    }
    preset.title = readTitle(fields);
    record.setEqMode(fields.name("eq_mode", eqModeNames));
    record.setChannelsLinked(fields.choice("channels", "linked", "independent"));
    record.setSimpleType(fields.name("simple_model", simpleModelNames));
    for (const Channel c : Channel::all())
        readChannel(fields, c, record);
    readUnnamedBytes(fields, record);
    fields.finish();
    return preset;
}

// Joins nested keys with dots: a bass knob at 50 in the left channel gives "left.simple.bass" and
// "50". Texts keep their JSON quotes, and an empty object, such as unnamed_bytes with nothing in
// it, gives no pair at all.
void flatten(const Json& value, const std::string& path, std::vector<std::pair<std::string, std::string>>& keys)
{
    if (!value.is_object()) {
        keys.emplace_back(path, value.dump());
        return;
    }
    for (const auto& item : value.items())
        flatten(item.value(), path.empty() ? item.key() : path + "." + item.key(), keys);
}

} // namespace

std::string PresetJson::encode(const Preset& preset)
{
    return presetObject(preset).dump(2) + "\n";
}

Expected<PresetJson::Preset> PresetJson::decode(const std::string& text)
{
    Json object;
    // Parsing stands in its own try, so a syntax error is worded apart from a wrong key in
    // well-formed JSON.
    try {
        object = Json::parse(text);
    } catch (const Json::exception& error) {
        // "[json.exception.parse_error.101] parse error at line 2, ...": the words after the bracket.
        // A number too large for a double is refused in the same way.
        const std::string what = error.what();
        const std::size_t words = what.find("] ");
        return Outcome::failure(
            Status::badFile, "not JSON: " + (words == std::string::npos ? what : what.substr(words + 2)));
    }
    // readPreset throws at the first wrong key, so a partly read preset never gets out.
    try {
        return readPreset(object);
    } catch (const KeyError& error) {
        return Outcome::failure(Status::badFile, error.what());
    }
}

Expected<PresetJson::Preset> PresetJson::read(const std::filesystem::path& file)
{
    if (const Outcome regular = checkRegularFile(file); !regular.succeeded())
        return regular;
    const FileHandle handle(platform::openFile(file, "rb"));
    if (!handle)
        return Outcome::failure(Status::badFile, file.string() + ": cannot be opened");
    // One byte more than the largest file read tells a longer one apart.
    std::string text(maxFileBytes + 1, '\0');
    // fread stops short both at the end of the file and on an error; ferror tells them apart, so a
    // read error is not taken for a short file.
    text.resize(std::fread(text.data(), 1, text.size(), handle.get()));
    if (std::ferror(handle.get()))
        return Outcome::failure(Status::badFile, file.string() + ": cannot be read");
    if (text.size() > maxFileBytes)
        return Outcome::failure(Status::badFile,
            file.string() + ": longer than " + std::to_string(maxFileBytes / 1024)
                + " KiB, far more than a preset in JSON");
    return decode(text).within(file.string());
}

Outcome PresetJson::write(const std::filesystem::path& file, const Preset& preset)
{
    // The whole text is ready before the file is touched.
    const std::string text = encode(preset);
    return AtomicFileWriter::replace(file, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::vector<std::pair<std::string, std::string>> PresetJson::keyValues(const Preset& preset)
{
    std::vector<std::pair<std::string, std::string>> keys;
    flatten(presetObject(preset), "", keys);
    return keys;
}

bool PresetJson::isJsonFile(const std::filesystem::path& file)
{
    // Case counts: "a.JSON" is not taken as JSON, nor is a file named just ".json", which has no
    // extension.
    return file.extension() == ".json";
}

} // namespace calyra
