/*
 * Covers single local presets and the library that lists them. LocalPresetFile writes a preset as
 * a name line followed by binary data, or as JSON when the file is named so, and refuses names and
 * files that break its rules. LocalPresetLibrary stores presets as files in one folder and keeps
 * their paths, one to a line, in a separate text list. scan reads that list and sorts its files
 * into entries and skipped messages, while load, rename and remove work on one path. Failures come
 * back as an Outcome, and most tests then check that nothing on disk has changed.
 */
#include "presets/LocalPresetFile.h"
#include "presets/LocalPresetLibrary.h"
#include "presets/PresetJson.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>

namespace calyra {
namespace {

using test::ScratchFolder;

LocalPreset samplePreset(const std::string& name)
{
    LocalPreset preset;
    preset.name = name;
    // The step of 3 gives each of the 116 positions its own value, so a shifted record is noticed.
    // The name plays no part, which is why later tests compare with samplePreset(\"x\").record.
    for (std::size_t i = 0; i < PresetRecord::size; ++i)
        preset.record.bytes()[i] = static_cast<std::uint8_t>(i * 3 + 1);
    preset.title = PresetTitleText::fromText("Clean Lead");
    return preset;
}

std::vector<std::uint8_t> bytesOf(const std::string& text)
{
    // Each char is converted to an unsigned byte, so \"\\xCA\" becomes 0xCA even where char is
    // signed.
    return { text.begin(), text.end() };
}

TEST(LocalPresetFile, HoldsNameMarkerFormatRecordAndTitleAndReadsBackWhole)
{
    ScratchFolder folder;
    const LocalPreset preset = samplePreset("Sunday gig");
    const auto file = folder.path() / "sunday.vlmpreset";

    ASSERT_TRUE(LocalPresetFile::write(file, preset).succeeded());

    const std::vector<std::uint8_t> bytes = ScratchFolder::read(file);
    // In order: the name with its line feed, 10 + 1 bytes, then two marker bytes, one format byte,
    // the record and the title, 144 in all.
    ASSERT_EQ(bytes.size(), 11u + 2 + 1 + 116 + 14);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 11), "Sunday gig\n");
    EXPECT_EQ(bytes[11], 0xCA);
    EXPECT_EQ(bytes[12], 0x1A);
    EXPECT_EQ(bytes[13], 1);
    EXPECT_TRUE(std::equal(preset.record.bytes().begin(), preset.record.bytes().end(), bytes.begin() + 14));
    // The title has no terminator and is filled up to 14 bytes with spaces.
    EXPECT_EQ(std::string(bytes.end() - 14, bytes.end()), "Clean Lead    ");

    const Expected<LocalPreset> read = LocalPresetFile::read(file);
    ASSERT_TRUE(read.outcome().succeeded()) << read.outcome().context();
    EXPECT_EQ(read->name, "Sunday gig");
    EXPECT_EQ(read->record, preset.record);
    EXPECT_EQ(read->title, preset.title);
    EXPECT_EQ(folder.entries().size(), 1u) << "no temporary file is left";
}

struct RefusedCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    // A part of the expected message, since the full one also carries the file's path.
    const char* reason;
};

void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<std::uint8_t> validBytes()
{
    return LocalPresetFile::encode(samplePreset("Name"));
}

std::vector<std::uint8_t> withByte(std::size_t at, std::uint8_t value)
{
    std::vector<std::uint8_t> bytes = validBytes();
    bytes[at] = value;
    return bytes;
}

std::vector<std::uint8_t> resized(std::ptrdiff_t change)
{
    std::vector<std::uint8_t> bytes = validBytes();
    // The arithmetic is done in signed numbers so that a negative change can shorten the file; a
    // positive one appends zeros.
    bytes.resize(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(bytes.size()) + change), 0);
    return bytes;
}

class RefusedFile : public ::testing::TestWithParam<RefusedCase> { };

TEST_P(RefusedFile, IsRefusedWithItsReasonAndNothingLoaded)
{
    ScratchFolder folder;
    const auto file = folder.write("preset", GetParam().bytes);

    const Expected<LocalPreset> read = LocalPresetFile::read(file);

    EXPECT_EQ(read.outcome().statusNow(), Status::badFile);
    EXPECT_NE(read.outcome().context().find(GetParam().reason), std::string::npos) << read.outcome().context();
    EXPECT_NE(read.outcome().context().find(file.string()), std::string::npos) << read.outcome().context();
    // The value can be looked at even after a failure and must then be an empty preset, with no
    // half-read name in it.
    EXPECT_TRUE(read->name.empty());
}

// After the name line belong 2 + 1 + 116 + 14 = 133 bytes, so one less gives 132 in the message
// and one more 134. In the UnknownFormat case \"Name\" and its line feed fill offsets 0 to 4 and
// the marker 5 and 6, which puts the format byte at 7.
INSTANTIATE_TEST_SUITE_P(LocalPresetFile, RefusedFile,
    ::testing::Values(RefusedCase { "Empty", {}, "no name line" },
        RefusedCase { "NameLongerThan38Bytes", bytesOf(std::string(39, 'x') + "\n"), "no name line" },
        RefusedCase { "EmptyName", bytesOf("\n\xCA\x1A\x01"), "needs a name" },
        RefusedCase { "AnotherProgramsPreset", bytesOf("Quarto preset\n\x01\x02" + std::string(200, 'q')),
            "not a local preset of this program" },
        RefusedCase { "UnknownFormat", withByte(7, 2), "format 2 is not known" },
        RefusedCase { "OneByteShort", resized(-1), "132 bytes after the name where 133 belong" },
        RefusedCase { "OneByteLong", resized(1), "134 bytes after the name where 133 belong" },
        RefusedCase { "FarTooLong", resized(10000), "longer than a local preset" }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Both must end as a bad file: a path that exists but cannot be read as a file, and one that does
// not exist.
TEST(LocalPresetFile, AFolderOrAMissingFileIsRefused)
{
    ScratchFolder folder;
    EXPECT_EQ(LocalPresetFile::read(folder.path()).outcome().statusNow(), Status::badFile);
    EXPECT_EQ(LocalPresetFile::read(folder.path() / "missing").outcome().statusNow(), Status::badFile);
}

TEST(LocalPresetFile, NamesTheListCannotShowAreRefusedBeforeAnythingIsWritten)
{
    ScratchFolder folder;
    // An empty name, one byte more than the 38 allowed, and a line feed, which would end the name
    // line early.
    for (const std::string& name : { std::string(), std::string(39, 'x'), std::string("two\nlines") }) {
        const Outcome written = LocalPresetFile::write(folder.path() / "p", samplePreset(name));
        EXPECT_EQ(written.statusNow(), Status::refused) << name;
    }
    // The name is checked before a file is created, so not even a temporary one may appear.
    EXPECT_TRUE(folder.entries().empty());
}

TEST(LocalPresetFile, AFileThatCannotBeWrittenLeavesNothingBehind)
{
    ScratchFolder folder;
    const Outcome written = LocalPresetFile::write(folder.path() / "no-such-folder" / "p", samplePreset("Name"));
    EXPECT_EQ(written.statusNow(), Status::fileWriteFailed);
    EXPECT_TRUE(folder.entries().empty());
}

class LocalPresetLibraryTest : public ::testing::Test {
protected:
    std::filesystem::path listFile() const { return folder.path() / "presets.lst"; }
    // The list is a text file: read as text, its lines end in "\n" on every
    // system (on disk, Windows ends them in "\r\n").
    std::string listText() const
    {
        std::ifstream list(listFile());
        return { std::istreambuf_iterator<char>(list), std::istreambuf_iterator<char>() };
    }

    // Must be declared before library, whose initialiser uses its path; members are built in order
    // of declaration.
    ScratchFolder folder;
    // The list path has to be the same as listFile(), through which the tests read and write the
    // list behind the library's back.
    LocalPresetLibrary library { folder.path() / "presets.lst", folder.path() / "stored" };
};

TEST_F(LocalPresetLibraryTest, AddStoresAFileUnderAFreeNameAndAppendsItsPath)
{
    std::filesystem::path first;
    std::filesystem::path second;
    // A slash cannot be part of a file name and becomes an underscore there, while the name kept
    // inside the file has it still. The second preset of that name gets the suffix _2.
    ASSERT_TRUE(library.add(samplePreset("Clean/Crunch"), first).succeeded());
    ASSERT_TRUE(library.add(samplePreset("Clean/Crunch"), second).succeeded());

    EXPECT_EQ(first.filename(), "Clean_Crunch.vlmpreset");
    EXPECT_EQ(second.filename(), "Clean_Crunch_2.vlmpreset");
    // Paths are appended, so the list keeps the order in which presets were added.
    EXPECT_EQ(listText(), first.string() + "\n" + second.string() + "\n");
    const LocalPresetScan scan = library.scan();
    ASSERT_EQ(scan.entries.size(), 2u);
    EXPECT_EQ(scan.entries[1].path, second);
    EXPECT_EQ(scan.entries[1].name, "Clean/Crunch");
    EXPECT_EQ(LocalPresetLibrary::load(second)->record, samplePreset("x").record);
}

TEST_F(LocalPresetLibraryTest, ABrokenFileInTheListIsSkippedWithAMessageAndTheOthersKept)
{
    std::filesystem::path stored;
    ASSERT_TRUE(library.add(samplePreset("Good"), stored).succeeded());
    const auto foreign = folder.write("foreign.preset", bytesOf("Quarto preset\n\x01\x02 rest"));
    const auto cut = folder.write("cut.vlmpreset", resized(-20));
    // Leaves a blank line in the middle and no line end after the last path. The blank line must
    // give neither an entry nor a message, and the last path must still be read.
    std::ofstream(listFile(), std::ios::app) << foreign.string() << "\n\n" << cut.string();

    const LocalPresetScan scan = library.scan();

    ASSERT_EQ(scan.entries.size(), 1u);
    EXPECT_EQ(scan.entries[0].name, "Good");
    // A damaged file is reported and passed over, so one bad line does not cost the user the rest
    // of the list.
    ASSERT_EQ(scan.skipped.size(), 2u);
    EXPECT_EQ(scan.skipped[0], foreign.string() + ": not a local preset of this program");
    EXPECT_NE(scan.skipped[1].find(cut.string()), std::string::npos);
}

TEST_F(LocalPresetLibraryTest, RemoveTakesTheEntryOutOfTheListAndKeepsTheFile)
{
    std::filesystem::path first;
    std::filesystem::path second;
    ASSERT_TRUE(library.add(samplePreset("One"), first).succeeded());
    ASSERT_TRUE(library.add(samplePreset("Two"), second).succeeded());

    ASSERT_TRUE(library.remove(first).succeeded());

    EXPECT_EQ(listText(), second.string() + "\n");
    EXPECT_TRUE(std::filesystem::exists(first));
    // The path is no longer listed, so a second removal is refused although the file still exists,
    // and the list stays as it is.
    EXPECT_EQ(library.remove(first).statusNow(), Status::refused);
    EXPECT_EQ(listText(), second.string() + "\n");
}

struct RenameCase {
    const char* name;
    // A std::string and not a char pointer, because two cases build their names from the length
    // limit.
    std::string newName;
    bool renamed;
};

void PrintTo(const RenameCase& c, std::ostream* out)
{
    *out << c.name;
}

// The library fixture is already a Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class LocalPresetRename : public LocalPresetLibraryTest, public ::testing::WithParamInterface<RenameCase> { };

// Two presets added from the same title get names of their own; the record
// and title stay whatever the name.
TEST_P(LocalPresetRename, GivesANewNameOrRefusesWithTheFileUnchanged)
{
    std::filesystem::path stored;
    ASSERT_TRUE(library.add(samplePreset("Clean Sparkle"), stored).succeeded());

    const Outcome renamed = library.rename(stored, GetParam().newName);

    EXPECT_EQ(renamed.succeeded(), GetParam().renamed);
    // Read again under the old path: a rename changes the name inside the file, not the file's own
    // name, so the list needs no change.
    const Expected<LocalPreset> read = LocalPresetLibrary::load(stored);
    ASSERT_TRUE(read.outcome().succeeded());
    EXPECT_EQ(read->name, GetParam().renamed ? GetParam().newName : "Clean Sparkle");
    EXPECT_EQ(read->record, samplePreset("x").record);
    EXPECT_EQ(read->title, samplePreset("x").title);
    // The scan takes its names from the files, so it shows the new name at once.
    EXPECT_EQ(library.scan().entries.at(0).name, read->name);
}

// The two long names sit on either side of the limit: maxNameBytes is accepted, one more is
// refused. The limit counts bytes, so letters that take several bytes use it up faster.
INSTANTIATE_TEST_SUITE_P(LocalPresetLibrary, LocalPresetRename,
    ::testing::Values(RenameCase { "NewName", "Clean Sparkle 2", true },
        RenameCase { "LongestName", std::string(LocalPresetFile::maxNameBytes, 'n'), true },
        RenameCase { "TooLong", std::string(LocalPresetFile::maxNameBytes + 1, 'n'), false },
        RenameCase { "Empty", "", false }, RenameCase { "LineBreak", "Two\nlines", false }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(LocalPresetLibraryTest, RenamingAFileThatIsNoLocalPresetIsRefused)
{
    const auto foreign = folder.write("foreign.preset", bytesOf("Quarto preset\n\x01\x02 rest"));
    EXPECT_FALSE(library.rename(foreign, "Mine").succeeded());
    // The foreign file keeps its length, as a refused rename must not write to it.
    EXPECT_EQ(bytesOf("Quarto preset\n\x01\x02 rest").size(), std::filesystem::file_size(foreign));
}

TEST_F(LocalPresetLibraryTest, APathTooLongForAListLineIsRefusedAndNothingStored)
{
    // The folder name of 120 letters makes the stored path longer than a line of the list may be.
    const LocalPresetLibrary deep(listFile(), folder.path() / std::string(120, 'd'));
    std::filesystem::path stored;
    EXPECT_EQ(deep.add(samplePreset("Name"), stored).statusNow(), Status::refused);
    EXPECT_FALSE(std::filesystem::exists(listFile()));
    // is_empty throws for a path that does not exist, so the folder itself has been made by now,
    // but no preset is left in it. An unlisted preset file would be one the library could not
    // show.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path() / std::string(120, 'd')));
}

} // namespace
} // namespace calyra

namespace calyra {
namespace {

// A local preset kept as JSON, as read-preset writes it or a musician shares
// it: the list names it and loads it like any other, and a rename keeps it JSON.
TEST_F(LocalPresetLibraryTest, AJsonPresetInTheListLoadsAndKeepsItsForm)
{
    const LocalPreset preset = samplePreset("Sunday gig");
    const auto named = folder.path() / "sunday.json";
    // The .json ending makes write choose the JSON form; the same call gives the binary form for
    // other names.
    ASSERT_TRUE(LocalPresetFile::write(named, preset).succeeded());
    const std::vector<std::uint8_t> bytes = ScratchFolder::read(named);
    const std::string text(bytes.begin(), bytes.end());
    // Name and title come first, in this order, and the title is written without the spaces that
    // fill it up in the binary form.
    EXPECT_EQ(text.rfind("{\n  \"name\": \"Sunday gig\",\n  \"title\": \"Clean Lead\",", 0), 0u) << text;
    // Without a name, the file's gives one; the title stays the preset's.
    const auto unnamed = folder.write("Glassy Crunch.json",
        bytesOf(PresetJson::encode({ preset.record, PresetTitleText::fromText("Glassy"), std::nullopt })));
    // Writes the list by hand, since add would store copies under names of its own.
    std::ofstream(listFile()) << named.string() << "\n" << unnamed.string() << "\n";

    const LocalPresetScan scan = library.scan();

    ASSERT_EQ(scan.entries.size(), 2u) << ::testing::PrintToString(scan.skipped);
    EXPECT_EQ(scan.entries[0].name, "Sunday gig");
    EXPECT_EQ(scan.entries[1].name, "Glassy Crunch");
    const Expected<LocalPreset> loaded = LocalPresetLibrary::load(unnamed);
    ASSERT_TRUE(loaded.outcome().succeeded()) << loaded.outcome().context();
    EXPECT_EQ(loaded->record, preset.record);
    EXPECT_EQ(loaded->title, PresetTitleText::fromText("Glassy"));

    ASSERT_TRUE(library.rename(named, "Monday gig").succeeded());
    // Reading with PresetJson and not with LocalPresetFile shows that the renamed file is still
    // JSON.
    const Expected<PresetJson::Preset> renamed = PresetJson::read(named);
    ASSERT_TRUE(renamed.outcome().succeeded()) << renamed.outcome().context();
    EXPECT_EQ(renamed->name, "Monday gig");
    EXPECT_EQ(renamed->record, preset.record);
    EXPECT_EQ(renamed->title, preset.title);
}

TEST(LocalPresetFile, AJsonPresetWithABadNameIsRefusedNamingTheKey)
{
    ScratchFolder folder;
    // encode does not check the name's length, so it can produce a file with 39 bytes where 38
    // fit, and the refusal has to come from the read.
    const std::string text = PresetJson::encode({ PresetRecord(), std::nullopt, std::string(39, 'x') });
    const auto file = folder.write("long.json", bytesOf(text));

    const Expected<LocalPreset> read = LocalPresetFile::read(file);

    EXPECT_EQ(read.outcome().statusNow(), Status::badFile);
    // The message gives the file, then the JSON key, then the reason, so someone editing the file
    // by hand can find the place.
    EXPECT_EQ(read.outcome().context(), file.string() + ": name: the name is 39 bytes long, at most 38 fit");
}

} // namespace
} // namespace calyra
