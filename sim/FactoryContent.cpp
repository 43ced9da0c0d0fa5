/*
 * Fills a simulated pedal's memory with repeatable content. `install` sets the identity fields,
 * then writes the preset blocks and titles, then programs the flash arrays with generated bytes. A
 * preset and its title depend on the index alone, so the factory copy in flash is built by calling
 * the same functions again rather than by reading the preset blocks. Programming can only clear
 * bits, so the flash ranges must be erased beforehand for the content to land as generated.
 */
#include "sim/FactoryContent.h"

#include "device/PresetImageLayout.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace calyra {

namespace {

// The varied presets' titles, given in turn to every preset but the last.
constexpr std::array<const char*, 63> variedTitles {
    "Clean Sparkle",
    "Warm Jazz",
    "Blues Crunch",
    "Scooped Metal",
    "Country Twang",
    "Funk Chop",
    "Bass Growl",
    "Slap Bass",
    "Fretless Sing",
    "Acoustic Body",
    "Lead Boost",
    "Rhythm Tight",
    "Vintage Tube",
    "Bright Single",
    "Dark Humbuck",
    "Mid Push",
    "Treble Tamer",
    "Low Cut Stage",
    "Fuzz Smoother",
    "Shoegaze Wall",
    "Surf Splash",
    "Indie Jangle",
    "Djent Tight",
    "Doom Low",
    "Pultec Kick",
    "Air Shelf",
    "Tilt Bright",
    "Tilt Dark",
    "Tone F Plexi",
    "Tone M Brit",
    "Tone V Chime",
    "Bass Treble",
    "Studio Flat",
    "Live Room",
    "Small Combo",
    "Big Stack",
    "Piezo Fix",
    "Mic Edge",
    "DI Bass Clean",
    "Upright Bass",
    "Synth Bass",
    "Baritone Low",
    "Seven String",
    "Nashville High",
    "Chicken Pick",
    "Jazz Box",
    "Ambient Pad",
    "Slide Glass",
    "Wah Notch",
    "Phone Filter",
    "Radio Band",
    "Lo-Fi Tape",
    "Solo Cut",
    "Verse Soft",
    "Chorus Lift",
    "Bridge Drive",
    "Church Hall",
    "Club Night",
    "Arena Wide",
    "Home Practice",
    "Headphone Mix",
    "Recording A",
    "Recording B",
};
constexpr char initPresetTitle[] = "Init Preset";

// A small deterministic generator (SplitMix64), so every simulated pedal
// leaves the factory with the same content.
class Dice {
public:
    explicit Dice(std::uint64_t seed)
        : state(seed)
    {
    }

    // Advances the state by a fixed step, then mixes a copy of it, so the sequence depends on the
    // seed alone. The unsigned arithmetic wraps on overflow, which is well defined.
    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A whole number from `low` to `high`, both included.
    unsigned between(unsigned low, unsigned high) { return low + static_cast<unsigned>(next() % (high - low + 1)); }

    // Consumes one draw, as `between` does. Adding, dropping or reordering draws therefore changes
    // the values drawn after that point.
    template <typename T, std::size_t N> T pick(const std::array<T, N>& choices) { return choices[next() % N]; }

private:
    std::uint64_t state;
};

// Limits of a band's random frequency, both included.
struct BandRange {
    unsigned lowHz;
    unsigned highHz;
};

// Looked up by band index. Neighbouring ranges overlap, so generated frequencies need not rise
// from band to band: the first band may get 160 Hz and the second 150 Hz.
constexpr std::array<BandRange, Band::count> bandRanges { { { 40, 160 }, { 150, 600 }, { 400, 1600 }, { 1200, 4500 },
    { 3000, 12000 } } };

constexpr std::array<unsigned, 6> simpleModels { PresetRecord::toneF, PresetRecord::toneM, PresetRecord::toneV,
    PresetRecord::bassTreble, PresetRecord::tilt, PresetRecord::scoopedTilt };
constexpr std::array<unsigned, 3> lowBandTypes { PresetRecord::highPass, PresetRecord::lowShelf, PresetRecord::peak };
constexpr std::array<unsigned, 3> highBandTypes { PresetRecord::peak, PresetRecord::highShelf, PresetRecord::lowPass };
constexpr std::array<std::uint16_t, 4> vintageLowHz { 20, 30, 60, 100 };
constexpr std::array<std::uint16_t, 7> vintageMidHz { 200, 500, 700, 1000, 1500, 3000, 5000 };
constexpr std::array<std::uint16_t, 6> vintageHighHz { 4000, 5000, 8000, 10000, 12000, 16000 };

constexpr unsigned gainByteZeroDb = 75;

// Only the first and last bands draw a type. A band between them is a peak and consumes no draw,
// so it leaves the sequence where it was.
unsigned bandTypeFor(Dice& dice, Band band)
{
    if (band == Band::at<0>())
        return dice.pick(lowBandTypes);
    if (band == Band::at<Band::count - 1>())
        return dice.pick(highBandTypes);
    return PresetRecord::peak;
}

// The order of these calls is part of the result, since they share one sequence of draws. Each
// statement makes at most one draw, so the outcome doesn't hang on the order in which a compiler
// evaluates arguments.
void generateChannel(PresetRecord& record, Channel channel, Dice& dice)
{
    for (const Band band : Band::all()) {
        const BandRange& range = bandRanges[band.index()];
        record.setBandType(channel, band, bandTypeFor(dice, band));
        // Zero is one of five outcomes, so about four bands in five come out enabled.
        record.setBandEnabled(channel, band, dice.between(0, 4) != 0);
        record.setPeqFrequency(channel, band, static_cast<std::uint16_t>(dice.between(range.lowHz, range.highHz)));
        // Even spread around the zero byte: 75 - 30 to 75 + 30, so 45 to 105.
        record.setPeqGain(
            channel, band, static_cast<std::uint8_t>(dice.between(gainByteZeroDb - 30, gainByteZeroDb + 30)));
        record.setPeqQ(channel, band, static_cast<std::uint8_t>(dice.between(8, 45)));
    }
    record.setVintageFrequency(channel, VintageSection::low, dice.pick(vintageLowHz));
    record.setVintageFrequency(channel, VintageSection::mid, dice.pick(vintageMidHz));
    record.setVintageFrequency(channel, VintageSection::high, dice.pick(vintageHighHz));
    // These gains reach further up than down: 75 - 25 to 75 + 40, so 50 to 115.
    for (const VintageSection section : VintageSection::all())
        record.setVintageGain(
            channel, section, static_cast<std::uint8_t>(dice.between(gainByteZeroDb - 25, gainByteZeroDb + 40)));
    for (const SimpleKnob knob : SimpleKnob::all())
        record.setSimpleKnob(channel, knob, static_cast<std::uint8_t>(dice.between(15, 85)));
}

// Copies the simple-EQ knobs too: a linked preset sounds the same on both sides.
void mirrorLeftChannel(PresetRecord& record)
{
    record.copyLeftParametricToRight();
    record.copyLeftVintageToRight();
    for (const Band band : Band::all()) {
        record.setBandType(Channel::right, band, record.bandType(Channel::left, band));
        // The flag is reduced to 0 or 1 before it is written, whatever nonzero value the getter
        // returns.
        record.setBandEnabled(Channel::right, band, record.bandEnabled(Channel::left, band) != 0 ? 1 : 0);
    }
    for (const SimpleKnob knob : SimpleKnob::all())
        record.setSimpleKnob(Channel::right, knob, record.simpleKnob(Channel::left, knob));
}

// Each byte is the low eight bits of one draw, so the same seed and length give the same image.
// The range must fit in the array, because `program` writes nothing otherwise.
void fillGenerated(FlashMemory& flash, std::size_t address, std::size_t length, std::uint64_t seed)
{
    Dice dice(seed);
    std::vector<std::uint8_t> bytes(length);
    std::generate(bytes.begin(), bytes.end(), [&dice] { return static_cast<std::uint8_t>(dice.next()); });
    flash.program(address, bytes.data(), bytes.size());
}

// A signal processor image as the update writes it: the size of each part,
// four bytes little-endian each, then the parts back to back.
void fillDspImage(
    FlashMemory& flash, std::size_t address, std::initializer_list<std::size_t> partSizes, std::uint64_t seed)
{
    // Two passes over one range: with parts of 15000 and 6000 bytes, the sizes go to `address` and
    // `address + 4`, and 21000 bytes of code start at `address + 8`.
    constexpr std::size_t sizeBytes = 4;
    std::size_t prefixAddress = address;
    std::size_t codeSize = 0;
    for (const std::size_t partSize : partSizes) {
        std::array<std::uint8_t, sizeBytes> prefix {};
        // Lowest byte first: 15000 is 0x3A98, which gives 98 3A 00 00.
        for (std::size_t i = 0; i < sizeBytes; ++i)
            prefix[i] = static_cast<std::uint8_t>(partSize >> (8 * i));
        flash.program(prefixAddress, prefix.data(), prefix.size());
        prefixAddress += sizeBytes;
        codeSize += partSize;
    }
    // `prefixAddress` now points just past the last size. The parts are filled as a single run
    // from one seed, so the boundary between them shows only in the sizes.
    fillGenerated(flash, prefixAddress, codeSize, seed);
}

// The factory presets in the layout of a backup body: a slot for each
// preset's block, then a title slot for each.
void fillFactoryPresets(FlashMemory& flash, std::size_t address)
{
    // Only the record's and the title's own bytes are programmed; whatever else a slot spans is
    // left as it was.
    for (int preset = 0; preset < PresetImageLayout::presetCount; ++preset) {
        const auto index = static_cast<std::size_t>(preset);
        const PresetRecord record = FactoryContent::preset(index);
        flash.program(address + PresetImageLayout::slotOffset(preset), record.data(), PresetRecord::size);
        const PedalMemory::Title title = FactoryContent::title(index);
        flash.program(address + PresetImageLayout::titleSlotOffset(preset), title.data(), title.size());
    }
}

} // namespace

void FactoryContent::install(PedalMemory& memory)
{
    memory.serialNumber = serialNumber;
    memory.firmwareVersion = firmwareVersion;
    memory.firmwareRevision = firmwareRevision;
    memory.bootloaderVersion = bootloaderVersion;
    installPresets(memory);
    installFlash(memory);
}

// Each index seeds its own generator, so a preset can be built alone, or in a different order,
// with the same result. The last preset returns before a generator is made.
PresetRecord FactoryContent::preset(std::size_t index)
{
    if (index == initPresetIndex)
        return PresetRecord::withDefaults();
    Dice dice(0x56454C4D4F5241ull + index);
    PresetRecord record;
    // Cycles through 0 to 4 without a draw: preset 7 gets mode 2.
    record.setEqMode(static_cast<unsigned>(index % 5));
    record.setSimpleType(dice.pick(simpleModels));
    // Zero is one of four outcomes, so about three presets in four are linked.
    const bool linked = dice.between(0, 3) != 0;
    record.setChannelsLinked(linked);
    // Has to come before the branch: the mirror copies from the left channel, while an unlinked
    // right channel carries on the same sequence and so gets values of its own.
    generateChannel(record, Channel::left, dice);
    if (linked)
        mirrorLeftChannel(record);
    else
        generateChannel(record, Channel::right, dice);
    return record;
}

PedalMemory::Title FactoryContent::title(std::size_t index)
{
    PedalMemory::Title title;
    // The spaces stay wherever the text doesn't reach, which pads a short title.
    title.fill(' ');
    // Titles start over after 63: index 65 takes the third, "Blues Crunch", unless it is the init
    // preset.
    const char* text = index == initPresetIndex ? initPresetTitle : variedTitles.at(index % variedTitles.size());
    // Copies no more than the title holds, so longer text is cut, and the terminator is not
    // copied.
    std::copy_n(text, std::min(std::strlen(text), title.size()), title.begin());
    return title;
}

void FactoryContent::installPresets(PedalMemory& memory)
{
    for (std::size_t index = 0; index < PedalMemory::presetCount; ++index) {
        const PresetRecord record = preset(index);
        // Copies the whole record with no size check, so the preset block must be at least as long
        // as the record.
        std::copy(record.bytes().begin(), record.bytes().end(), memory.presetBlock(index).begin());
        memory.title(index) = title(index);
    }
}

void FactoryContent::installFlash(PedalMemory& memory)
{
    // Seeds 1 to 5 give each image its own bytes. Changing a seed changes that image alone.
    fillGenerated(memory.mcu(), 0, mcuImageSize, 1);
    fillDspImage(memory.dsp(), PedalMemory::dspBootloaderAddress, { dspBootloaderSize }, 2);
    fillDspImage(memory.dsp(), PedalMemory::dspFirmwareAddress, { dspFirmwareSize1, dspFirmwareSize2 }, 3);
    fillGenerated(memory.efm(), PedalMemory::efmBitmapAddress, bitmapLibrarySize, 4);
    fillGenerated(memory.efm(), PedalMemory::efmPrototypeAddress, prototypeLibrarySize, 5);
    fillFactoryPresets(memory.efm(), PedalMemory::efmFactoryAddress);
}

} // namespace calyra
