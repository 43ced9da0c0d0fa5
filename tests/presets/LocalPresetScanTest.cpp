/*
 * Runs LocalPresetLibrary against real files in a scratch folder and checks both what a scan
 * returns and what it tells. Most tests write preset files and a list naming them, call scan(),
 * then compare the entries with the skipped reasons and the log lines made from them. Two tests go
 * through add() instead, which appends to the same list or refuses. The last part feeds three
 * oversized lists through one parameterised test. The list must be complete on disk before scan()
 * or add() is called.
 */
#include "presets/LocalPresetFile.h"
#include "presets/LocalPresetLibrary.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SystemFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace calyra {
namespace {

using test::ScratchFolder;

// The local preset list as the window reads it: which listed files become
// local presets, and what is told about the others.
class LocalPresetScanTest : public ::testing::Test {
protected:
    // Has to name the same file as the first path given to library below; otherwise the tests
    // would write one list and scan another.
    std::filesystem::path listFile() const { return folder.path() / "presets.lst"; }

    // Writes a real preset file named after the preset and returns its path, ready to be used as a
    // list line. The path must fit the 127 bytes a list line holds, so the scratch folder's own
    // path has to stay short. A failed write is recorded by EXPECT, as ASSERT cannot be used in a
    // function that returns a value.
    std::string stored(const std::string& name) const
    {
        LocalPreset preset;
        preset.name = name;
        const std::filesystem::path file = folder.path() / (name + LocalPresetLibrary::fileExtension);
        EXPECT_TRUE(LocalPresetFile::write(file, preset).succeeded());
        return file.string();
    }

    // Binary mode keeps the bytes as given, so "\r\n" and garbage reach the scan untranslated on
    // every platform. The temporary stream closes at the end of the statement, so the list is
    // complete before the next line runs.
    void writeList(const std::string& text) const { std::ofstream(listFile(), std::ios::binary) << text; }

    std::vector<std::string> names(const LocalPresetScan& scan) const
    {
        std::vector<std::string> shown;
        for (const LocalPresetEntry& entry : scan.entries)
            shown.push_back(entry.name);
        return shown;
    }

    // Declared before library, whose initialiser calls folder.path(): members are built in the
    // order of their declaration.
    ScratchFolder folder;
    LocalPresetLibrary library { folder.path() / "presets.lst", folder.path() / "stored" };
};

TEST_F(LocalPresetScanTest, ListsThePresetsInListOrderAndTellsAMissingFile)
{
    // Only the path is made; no file is written there, so this middle line is the one that must
    // drop out without disturbing the order of the other two.
    const std::string missing = (folder.path() / "missing.vlmpreset").string();
    writeList(stored("Warm Bass") + "\n" + missing + "\n" + stored("Bright Lead") + "\n");

    const LocalPresetScan scan = library.scan();

    EXPECT_EQ(names(scan), (std::vector<std::string> { "Warm Bass", "Bright Lead" }));
    ASSERT_EQ(scan.skipped.size(), 1u);
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // the path. The reason after the colon is left open here.
    EXPECT_EQ(scan.skipped[0].rfind(missing + ": ", 0), 0u) << scan.skipped[0];
    // One skipped file takes the singular wording, with its reason taken over unchanged and a full
    // stop added.
    EXPECT_EQ(scan.logLines(), (std::vector<std::string> { "Local preset skipped: " + scan.skipped[0] + "." }));
}

TEST_F(LocalPresetScanTest, NoListFileGivesNoEntriesAndNothingToTell)
{
    // No list has been written in this test, so a missing list counts as an empty one and not as
    // an error to report.
    const LocalPresetScan scan = library.scan();
    EXPECT_TRUE(scan.entries.empty());
    EXPECT_TRUE(scan.skipped.empty());
    EXPECT_TRUE(scan.logLines().empty());
}

TEST_F(LocalPresetScanTest, SkipsEmptyLinesSilentlyAcceptsWindowsLineEndsAndTellsAnUnnamedFile)
{
    // The line break is the first byte, so no name bytes stand before it.
    const std::string unnamed = folder.write("unnamed.qpr", { '\n', 'x', 'x' }).string();
    // The first and the last line hold nothing but a carriage return, and neither may show up in
    // skipped. Were the carriage return kept as part of a path, "Clean" would not be found either.
    writeList("\r\n" + stored("Clean") + "\r\n" + unnamed + "\r\n\r\n");

    const LocalPresetScan scan = library.scan();

    EXPECT_EQ(names(scan), (std::vector<std::string> { "Clean" }));
    ASSERT_EQ(scan.skipped.size(), 1u);
    EXPECT_EQ(scan.skipped[0].rfind(unnamed + ": ", 0), 0u) << scan.skipped[0];
}

// A pipe would block the window's start for ever: it is skipped unopened.
TEST_F(LocalPresetScanTest, FilesThatAreNotRegularAreToldOnceEachWithTheirReason)
{
    // GTEST_SKIP returns from the test, so nothing below runs where a named pipe cannot be made in
    // a folder.
    if (!test::namedPipesInFolders)
        GTEST_SKIP() << test::noNamedPipes;
    const std::filesystem::path pipe = folder.path() / "pipe.vlmpreset";
    ASSERT_TRUE(test::makeNamedPipe(pipe));
    const std::filesystem::path subfolder = folder.path() / "folder.vlmpreset";
    std::filesystem::create_directory(subfolder);
    writeList(pipe.string() + "\n" + subfolder.string() + "\n" + stored("Clean") + "\n");

    const LocalPresetScan scan = library.scan();

    EXPECT_EQ(names(scan), (std::vector<std::string> { "Clean" }));
    // The whole reason is compared, and in list order: the pipe stands before the folder in the
    // list and so in skipped.
    EXPECT_EQ(scan.skipped,
        (std::vector<std::string> {
            pipe.string() + ": not a regular file", subfolder.string() + ": not a regular file" }));
    // From two files on, the log line turns plural, gives the count in brackets and joins the
    // reasons with "; ".
    EXPECT_EQ(scan.logLines(),
        (std::vector<std::string> { "Local presets skipped (2): " + pipe.string() + ": not a regular file; "
            + subfolder.string() + ": not a regular file." }));
}

TEST_F(LocalPresetScanTest, AListThatIsAPipeGivesNoEntriesAndIsTold)
{
    if (!test::namedPipesInFolders)
        GTEST_SKIP() << test::noNamedPipes;
    // The pipe takes the place of the list itself. Nobody writes to it, so a scan that opened it
    // in the usual blocking way would hang this test instead of failing it.
    ASSERT_TRUE(test::makeNamedPipe(listFile()));

    const LocalPresetScan scan = library.scan();

    EXPECT_TRUE(scan.entries.empty());
    // A list that cannot be read has its own wording, apart from that of a skipped preset.
    EXPECT_EQ(scan.logLines(),
        (std::vector<std::string> { "Local preset list not read: " + listFile().string() + ": not a regular file." }));
}

// Another program's preset with a name longer than ours may be is not cut to
// fit: it is not a local preset of this program.
TEST_F(LocalPresetScanTest, ANameLongerThanItsFieldIsToldNotCut)
{
    // The file is first made of 50 name bytes; the next statement opens it with app, as a plain
    // open would empty it, and adds the line break that ends the name. The case holds only while
    // maxNameBytes is below 50.
    const std::string longName = folder.write("long.qpr", std::vector<std::uint8_t>(50, 'n')).string();
    std::ofstream(longName, std::ios::app) << "\n\x01\x02";
    writeList(longName + "\n");

    const LocalPresetScan scan = library.scan();

    EXPECT_TRUE(scan.entries.empty());
    ASSERT_EQ(scan.skipped.size(), 1u);
    EXPECT_EQ(scan.skipped[0].rfind(longName + ": ", 0), 0u) << scan.skipped[0];
}

TEST_F(LocalPresetScanTest, ReadsTheLongestName)
{
    // The other side of the limit: a name of exactly maxNameBytes is written, read and shown
    // whole, so the bound is inclusive.
    const std::string name(LocalPresetFile::maxNameBytes, 'N');
    writeList(stored(name) + "\n");

    EXPECT_EQ(names(library.scan()), (std::vector<std::string> { name }));
}

// A list the window reads is bounded however large the file: the first 1000
// entries, said once.
TEST_F(LocalPresetScanTest, ALargeListIsReadToItsFirstThousandEntriesAndSaysSoOnce)
{
    // The same path stands on all 1500 lines. Repeated lines are not merged, so the scan reaches
    // its limit with a single preset file on disk.
    const std::string preset = stored("Clean");
    std::string list;
    for (int line = 0; line < 1500; ++line)
        list += preset + "\n";
    writeList(list);

    const LocalPresetScan scan = library.scan();

    // Of 1500 lines the first 1000 become entries; the other 500 are not counted as skipped, which
    // the next check confirms.
    EXPECT_EQ(scan.entries.size(), LocalPresetLibrary::maxEntries);
    EXPECT_TRUE(scan.skipped.empty());
    EXPECT_EQ(
        scan.logLines(), (std::vector<std::string> { "Local preset list: only its first 1000 entries are read." }));
}

TEST_F(LocalPresetScanTest, ALineLongerThanAListLineIsSkippedWholeNotReadAsPieces)
{
    // The last part alone is 300 bytes, well past the 127 a line holds. Read in pieces of 127 it
    // would give at least three bogus paths, so exactly one skipped reason shows that the rest of
    // the line was passed over.
    const std::string longLine = (folder.path() / std::string(300, 'x')).string();
    writeList(longLine + "\n" + stored("Clean") + "\n");

    const LocalPresetScan scan = library.scan();

    EXPECT_EQ(names(scan), (std::vector<std::string> { "Clean" }));
    ASSERT_EQ(scan.skipped.size(), 1u);
    // A line that is too long is quoted by its first 60 bytes and "...", so the log line stays
    // short however long the list line is.
    EXPECT_EQ(scan.skipped[0], longLine.substr(0, 60) + "...: longer than the 127 bytes a list line holds");
}

// A list of garbage never puts raw bytes into the log: a line break, an
// escape sequence or a broken character shows as \xNN, and whole UTF-8 as
// it is.
TEST_F(LocalPresetScanTest, GarbageInTheListIsToldEscapedOnOneLine)
{
    // After two whole characters come an escape byte, 0xFF, which UTF-8 never uses, and 0xC3
    // without its second byte. The carriage return stands inside the line, so it is not taken for
    // a line end. The last two are C2 85, well-formed but a control character, and ED A0 80, an
    // encoded surrogate.
    writeList(std::string("Gr\xC3\xBC\xC3\x9F\x1B[31m\xFF\xC3\r\x7F\xC2\x85\xED\xA0\x80") + "\n");

    const std::vector<std::string> told = library.scan().logLines();

    ASSERT_EQ(told.size(), 1u);
    // The cast matters where char is signed: the bytes of the whole UTF-8 characters would be
    // negative there and fail the comparison.
    for (const char byte : told[0])
        EXPECT_GE(static_cast<unsigned char>(byte), 0x20u) << told[0];
#ifndef _WIN32
    // Windows reads a file name's bytes in its own code page before the
    // reason names it, so the name's bytes are the list's on the others only.
    EXPECT_EQ(told[0].rfind("Local preset skipped: Gr\xC3\xBC\xC3\x9F\\x1b[31m\\xff\\xc3\\x0d\\x7f\\xc2\\x85"
                            "\\xed\\xa0\\x80: ",
                  0),
        0u)
        << told[0];
#endif
}

TEST_F(LocalPresetScanTest, AListLineOfGarbageIsToldCutToALine)
{
    // Exactly the longest path a line may hold, so the line passes the length check and is told as
    // a file that cannot be used, not as a line that is too long.
    writeList(std::string(LocalPresetLibrary::maxPathBytes, '\x01') + "\n");

    const std::vector<std::string> told = library.scan().logLines();

    ASSERT_EQ(told.size(), 1u);
    std::string escaped;
    // Each byte 0x01 is shown as four characters, so 33 of them make 132. The cut falls between
    // two escapes, never inside one.
    for (int shown = 0; shown < 33; ++shown)
        escaped += "\\x01";
    EXPECT_EQ(told[0].rfind("Local preset skipped: " + escaped + "...: ", 0), 0u) << told[0];
    // The fixed start has 22 characters, the escapes 132 and "...: " five, together 159, which
    // leaves 80 for the reason and the full stop.
    EXPECT_LT(told[0].size(), 240u) << told[0];
}

TEST_F(LocalPresetScanTest, SkippedFilesAreToldInOneLineNamingTheFirstThree)
{
    std::string list;
    for (int missing = 1; missing <= 5; ++missing)
        list += (folder.path() / ("missing" + std::to_string(missing))).string() + "\n";
    writeList(list);

    const std::vector<std::string> told = library.scan().logLines();

    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind("Local presets skipped (5): " + (folder.path() / "missing1").string() + ": ", 0), 0u);
    EXPECT_NE(told[0].find("missing3"), std::string::npos);
    EXPECT_EQ(told[0].find("missing4"), std::string::npos);
    // "; and 2 more." is 13 characters long. Five files are missing and three are named, so two
    // remain.
    EXPECT_EQ(told[0].substr(told[0].size() - 13), "; and 2 more.");
}

// "+" rewrites the list: a line another program wrote stays one line.
TEST_F(LocalPresetScanTest, AddingKeepsALongLineOfTheSharedListWhole)
{
    // A scan would skip this line for its length, but add() must still carry it over byte for
    // byte.
    const std::string longLine = (folder.path() / std::string(300, 'x')).string();
    writeList(longLine + "\n");
    LocalPreset preset;
    preset.name = "Added";
    // Filled in by add() with the path it stored the preset under; the expected list is built from
    // it, so the test does not depend on how that file is named.
    std::filesystem::path storedAt;

    ASSERT_TRUE(library.add(preset, storedAt).succeeded());

    std::ifstream list(listFile());
    // Braces are needed: with parentheses this line would declare a function instead of reading
    // the file.
    const std::string text { std::istreambuf_iterator<char>(list), std::istreambuf_iterator<char>() };
    EXPECT_EQ(text, longLine + "\n" + storedAt.string() + "\n");
}

TEST_F(LocalPresetScanTest, AFullListTakesNoMoreAndStaysAsItWas)
{
    const std::string preset = stored("Clean");
    std::string list;
    // Exactly maxEntries lines, one short of what would be cut. The limit counts lines, as all of
    // them name the same file.
    for (std::size_t line = 0; line < LocalPresetLibrary::maxEntries; ++line)
        list += preset + "\n";
    writeList(list);
    LocalPreset added;
    added.name = "One more";
    std::filesystem::path storedAt;

    const Outcome outcome = library.add(added, storedAt);

    EXPECT_EQ(outcome.statusNow(), Status::refused);
    EXPECT_EQ(outcome.context(), listFile().string() + ": holds the 1000 entries the list shows already");
    // The list was written in binary mode, so its size on disk equals the string's and even one
    // added byte would show.
    EXPECT_EQ(std::filesystem::file_size(listFile()), list.size());
}

// Lists no person writes: whatever the file, the window reads a bounded part
// of it, shows no entry and tells at most two printable lines.
struct HostileList {
    // Becomes part of the test's name, where GoogleTest takes only letters, digits and
    // underscores.
    const char* name;
    // Creates the hostile file at the path it is given, which is the list's own path.
    void (*write)(const std::filesystem::path& file);
};

// GoogleTest finds this through the namespace of HostileList. Without it the parameter would be
// printed as raw bytes, among them pointers that can change from run to run.
void PrintTo(const HostileList& list, std::ostream* out)
{
    *out << list.name;
}

void randomBytes(const std::filesystem::path& file)
{
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(21);
    // 3,145,728 bytes; one in 256 is a line break on average, which makes about 12,000 lines, far
    // more than the 1000 a scan takes.
    std::string bytes(3 * 1024 * 1024, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xFF);
    std::ofstream(file, std::ios::binary) << bytes;
}

void oneLongLine(const std::filesystem::path& file)
{
    // 1,048,576 bytes without a line break: the number of lines never reaches the limit, so the
    // reading has to be bounded by bytes as well.
    std::ofstream(file, std::ios::binary) << std::string(1024 * 1024, '/');
}

void sparseTwoGigabytes(const std::filesystem::path& file)
{
    std::ofstream(file, std::ios::binary).put('\n');
    std::error_code error;
    // The stream above is closed by now, so the size can be changed. The added part reads as zero
    // bytes. The ull suffix keeps the product out of int, which 2,147,483,648 would overflow by
    // one.
    std::filesystem::resize_file(file, 2ull * 1024 * 1024 * 1024, error);
}

class HostileListTest : public LocalPresetScanTest, public ::testing::WithParamInterface<HostileList> { };

TEST_P(HostileListTest, IsReadInABoundedPartAndToldInAtMostTwoPrintableLines)
{
    GetParam().write(listFile());

    const LocalPresetScan scan = library.scan();

    EXPECT_TRUE(scan.entries.empty());
    EXPECT_LE(scan.skipped.size(), LocalPresetLibrary::maxEntries);
    // Expected of all three lists, also of the one that is a single line: cut means that part of
    // the file was left unread, not only that there were too many lines.
    EXPECT_TRUE(scan.cut);
    const std::vector<std::string> told = scan.logLines();
    ASSERT_LE(told.size(), 2u);
    // The note on the limit comes last, after the line on skipped files where there is one.
    EXPECT_EQ(told.back(), "Local preset list: only its first 1000 entries are read.");
    for (const std::string& line : told) {
        EXPECT_LT(line.size(), 1000u);
        EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
            << line;
    }
    std::filesystem::remove(listFile());
}

INSTANTIATE_TEST_SUITE_P(LocalPresetScan, HostileListTest,
    ::testing::Values(HostileList { "ThreeMegabytesOfRandomBytes", randomBytes },
        HostileList { "OneMegabyteLineWithoutABreak", oneLongLine },
        HostileList { "SparseTwoGigabyteFile", sparseTwoGigabytes }),
    [](const ::testing::TestParamInfo<HostileList>& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace calyra
