/*
 * Calls ResponseCommand::run directly on small record files and reads back what it wrote to two
 * temporary streams. The curves come as CSV and are compared with the EQ classes' own results,
 * with each other, or with levels known beforehand. Further tests check the coefficient lines by
 * their labels, order and number. The last ones make sure that wrong words and unusable files give
 * their own exit codes, one line of error and no output.
 */
#include "cli/commands/ResponseCommand.h"

#include "eq/ParametricEq.h"
#include "eq/PresetRecord.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace calyra {
namespace {

// A preset record's file, removed with its folder at the end of the test.
class TempFile {
public:
    explicit TempFile(const std::vector<std::uint8_t>& bytes)
        : path(folder.write("preset.rec", bytes).string())
    {
    }

private:
    // Must stay declared before path. Members are built in the order of declaration, and path gets
    // its value from folder.write(), which needs a finished folder.
    test::ScratchFolder folder;

public:
    const std::string path;
};

std::vector<std::uint8_t> imageOf(const PresetRecord& r)
{
    return { r.bytes().begin(), r.bytes().end() };
}

struct Result {
    int code;
    std::string out;
    std::string err;
};

// Takes over the stream: it is closed here, which also deletes a file made by tmpfile(), so the
// caller must not use it again.
std::string readAll(std::FILE* f)
{
    // The command leaves the position at the end of what it wrote. Going back to the start is also
    // what allows reading after writing on the same stream.
    std::rewind(f);
    std::string s;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        s.append(buffer, n);
    std::fclose(f);
    return s;
}

Result run(const std::vector<std::string>& args)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    // Runs in a statement of its own, so both streams are complete before they are read back
    // below.
    const int code = ResponseCommand::run(args, out, err, "calyra-cli response RECORD_FILE");
    return { code, readAll(out), readAll(err) };
}

// A newline at the very end adds no empty line, so the counts checked by the tests are those of
// the lines printed.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        result.push_back(line);
    return result;
}

struct Row {
    double f, left, right;
};

std::vector<Row> parseCsv(const std::string& text)
{
    // at(0) below throws on empty output, so a run that printed nothing ends the test instead of
    // reading past the list.
    const auto ls = lines(text);
    EXPECT_EQ(ls.at(0), "frequency_hz,left_db,right_db");
    std::vector<Row> rows;
    for (std::size_t i = 1; i < ls.size(); ++i) {
        // Zeroed first, so a row that cannot be read in full still holds defined values after the
        // failed check.
        Row r {};
        EXPECT_EQ(std::sscanf(ls[i].c_str(), "%lf,%lf,%lf", &r.f, &r.left, &r.right), 3) << ls[i];
        rows.push_back(r);
    }
    return rows;
}

TEST(ResponseCommand, DefaultsRecordCombinedIsTheParametricResponse)
{
    TempFile file(imageOf(PresetRecord::withDefaults()));
    const Result r = run({ file.path });
    ASSERT_EQ(r.code, 0) << r.err;
    const auto rows = parseCsv(r.out);
    ASSERT_EQ(rows.size(), 600u);
    EXPECT_EQ(rows[0].f, 20.0);
    // This fits 60 points an octave from 20 Hz: 20 * 2^(599 / 60) is about 20244.767.
    EXPECT_NEAR(rows[599].f, 20244.767, 1e-3);

    PresetRecord record = PresetRecord::withDefaults();
    auto shared = std::make_unique<PublishedResponses>();
    auto eq = std::make_unique<ParametricEq>();
    // The design has to come before computeCurves, and that before display(), which the loop
    // reads.
    eq->initialDesign(record);
    eq->computeCurves(record, *shared);
    for (std::size_t j = 0; j < 600; ++j) {
        // display() holds linear factors, so 20 * log10 turns them into the decibels of the CSV: a
        // factor of 1 is 0 dB.
        EXPECT_NEAR(rows[j].left, 20.0 * std::log10(eq->display(Channel::left)[j]), 1e-8);
        EXPECT_NEAR(rows[j].right, rows[j].left, 1e-12);
    }
    // Six decimals at least.
    const auto ls = lines(r.out);
    const std::string firstDb = ls[1].substr(ls[1].find(',') + 1);
    EXPECT_GE(firstDb.size() - firstDb.find('.') - 1, 6u);
}

TEST(ResponseCommand, FlatParametricAtZeroDecibels)
{
    PresetRecord record = PresetRecord::withDefaults();
    // 75 is the middle of the gain scale and means 0 dB. Setting the left bands is enough, because
    // the default record links the channels.
    for (const Band b : Band::all())
        record.setPeqGain(Channel::left, b, 75);
    TempFile file(imageOf(record));
    const Result r = run({ file.path, "--eq", "parametric" });
    ASSERT_EQ(r.code, 0) << r.err;
    for (const Row& row : parseCsv(r.out)) {
        EXPECT_NEAR(row.left, 0.0, 1e-5);
        EXPECT_NEAR(row.right, 0.0, 1e-5); // linked: the right follows the left
    }
}

TEST(ResponseCommand, EqChoices)
{
    PresetRecord record = PresetRecord::withDefaults();
    record.setSimpleType(5);
    record.setEqMode(3);
    TempFile file(imageOf(record));
    const auto parametric = parseCsv(run({ file.path, "--eq", "parametric" }).out);
    // The option is tried with a space, with an equals sign and in front of the file name, and all
    // forms must work.
    const auto simple = parseCsv(run({ file.path, "--eq=simple" }).out);
    const auto vintage = parseCsv(run({ "--eq", "vintage", file.path }).out);
    const auto combined = parseCsv(run({ file.path, "--eq", "combined" }).out);
    const auto byDefault = parseCsv(run({ file.path }).out);
    ASSERT_EQ(combined.size(), 600u);
    for (std::size_t j = 0; j < 600; ++j) {
        // Two EQs in a row multiply their factors, which adds their decibels: +3 dB and -1 dB make
        // +2 dB. Mode 3 pairs the parametric EQ with the simple one.
        EXPECT_NEAR(combined[j].left, parametric[j].left + simple[j].left, 1e-7);
        EXPECT_NEAR(combined[j].right, parametric[j].right + simple[j].right, 1e-7);
        EXPECT_EQ(byDefault[j].left, combined[j].left);
    }
    // The vintage defaults: three +1 dB peaks.
    double peak = -1e9;
    for (const Row& row : vintage)
        peak = std::max(peak, row.left);
    // The bands overlap, so the highest point of the sum may lie somewhat off 1 dB; the bounds
    // leave room for that.
    EXPECT_GT(peak, 0.9);
    EXPECT_LT(peak, 2.1);

    record.setEqMode(4);
    // A TempFile holds the bytes from when it was made, so a changed record needs a new one. Mode
    // 4 pairs the parametric EQ with the vintage one.
    TempFile file4(imageOf(record));
    const auto combined4 = parseCsv(run({ file4.path }).out);
    for (std::size_t j = 0; j < 600; ++j)
        EXPECT_NEAR(combined4[j].left, parametric[j].left + vintage[j].left, 1e-7);
}

TEST(ResponseCommand, UnlinkedChannelsDiffer)
{
    PresetRecord record = PresetRecord::withDefaults();
    record.setChannelsLinked(false);
    // With 75 as zero and 0.2 dB a step, 0 is -15 dB, far from the left channel's default.
    record.setPeqGain(Channel::right, Band::at<2>(), 0);
    TempFile file(imageOf(record));
    const auto rows = parseCsv(run({ file.path, "--eq", "parametric" }).out);
    // Row 300 lies five octaves above 20 Hz, at 640 Hz.
    EXPECT_GT(std::abs(rows[300].left - rows[300].right), 1.0);

    record.setChannelsLinked(true);
    TempFile linked(imageOf(record));
    const auto rowsLinked = parseCsv(run({ linked.path, "--eq", "parametric" }).out);
    // The right band's own setting is not put back, so equal values show that the link makes the
    // right channel use the left one's.
    EXPECT_EQ(rowsLinked[300].left, rowsLinked[300].right);
}

TEST(ResponseCommand, CoefficientsOfTheParametricEq)
{
    PresetRecord record = PresetRecord::withDefaults();
    record.setBandType(Channel::left, Band::at<0>(), 0);
    TempFile file(imageOf(record));
    const Result r = run({ file.path, "--eq", "parametric", "--coefficients" });
    ASSERT_EQ(r.code, 0) << r.err;
    const auto ls = lines(r.out);
    // Five bands for each of two channels, all of the left ones first.
    ASSERT_EQ(ls.size(), 10u);
    EXPECT_EQ(ls[0].rfind("left band1 ", 0), 0u);
    EXPECT_EQ(ls[4].rfind("left band5 ", 0), 0u);
    EXPECT_EQ(ls[5].rfind("right band1 ", 0), 0u);

    CoefficientList hp;
    designBand(0, record, Channel::left, Band::at<0>(), hp);
    char expected[256];
    // Nine significant digits are enough to bring any single-precision value back unchanged.
    std::snprintf(expected, sizeof expected, "left band1 %.9g %.9g %.9g %.9g %.9g", hp[0], hp[1], hp[2], hp[3], hp[4]);
    EXPECT_EQ(ls[0], expected);
    // Values read back are the stored single-precision values.
    std::istringstream in(ls[0].substr(11));
    // The label "left band1 " is 11 characters long and was cut off, which leaves the five
    // numbers.
    for (std::size_t i = 0; i < 5; ++i) {
        double v;
        in >> v;
        // Compared exactly after narrowing to float; a tolerance would hide digits lost in
        // printing.
        EXPECT_EQ(static_cast<float>(v), hp[i]);
    }
}

TEST(ResponseCommand, CoefficientsOfTheOtherEqs)
{
    PresetRecord record = PresetRecord::withDefaults();
    record.setSimpleType(2);
    TempFile file(imageOf(record));
    auto ls = lines(run({ file.path, "--eq", "simple", "--coefficients" }).out);
    ASSERT_EQ(ls.size(), 2u);
    EXPECT_EQ(ls[0].rfind("left model2 ", 0), 0u);
    EXPECT_EQ(ls[1].rfind("right model2 ", 0), 0u);
    std::istringstream words(ls[0]);
    std::string w;
    int count = 0;
    while (words >> w)
        ++count;
    // The channel and the model name, then nine coefficients.
    EXPECT_EQ(count, 2 + 9);

    ls = lines(run({ file.path, "--eq", "vintage", "--coefficients" }).out);
    // Three bands, low, mid and high, for each channel.
    ASSERT_EQ(ls.size(), 6u);
    EXPECT_EQ(ls[0].rfind("left low ", 0), 0u);
    EXPECT_EQ(ls[1].rfind("left mid ", 0), 0u);
    EXPECT_EQ(ls[2].rfind("left high ", 0), 0u);
    EXPECT_EQ(ls[5].rfind("right high ", 0), 0u);

    record.setEqMode(3);
    TempFile file3(imageOf(record));
    ls = lines(run({ file3.path, "--coefficients" }).out);
    // Per channel five parametric lines and one for the simple model, 2 * (5 + 1) = 12, so the
    // models stand at 5 and 11.
    ASSERT_EQ(ls.size(), 12u);
    EXPECT_EQ(ls[5].rfind("left model2 ", 0), 0u);
    EXPECT_EQ(ls[11].rfind("right model2 ", 0), 0u);
}

// A model without a fixed curve is no error: the run succeeds with exactly 0 dB in the rows, and
// the note goes to the error stream so that the CSV stays readable.
TEST(ResponseCommand, WahModelIsFlatWithANote)
{
    PresetRecord record = PresetRecord::withDefaults();
    record.setSimpleType(4);
    TempFile file(imageOf(record));
    const Result r = run({ file.path, "--eq", "simple" });
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.err.find("note"), std::string::npos);
    for (const Row& row : parseCsv(r.out))
        EXPECT_EQ(row.left, 0.0);
}

TEST(ResponseCommand, BadUsage)
{
    TempFile file(imageOf(PresetRecord::withDefaults()));
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>> {
             {},
             { "--coefficients" },
             { file.path, "--bogus" },
             { file.path, "--eq" },
             { file.path, "--eq", "loud" },
             { file.path, "--eq=wah" },
             { file.path, file.path },
             { "-x", file.path },
         }) {
        const Result r = run(args);
        // back() on an empty list is undefined, hence the test for the case without words.
        EXPECT_EQ(r.code, 64) << (args.empty() ? "" : args.back());
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
    }
}

TEST(ResponseCommand, BadInputFile)
{
    // One byte short of a record and one too many, then none at all. The last path is a folder,
    // which exists but cannot be read as a file.
    TempFile shortFile(std::vector<std::uint8_t>(115, 0));
    TempFile longFile(std::vector<std::uint8_t>(117, 0));
    TempFile empty(std::vector<std::uint8_t> {});
    for (const std::string& path : { shortFile.path, longFile.path, empty.path,
             std::string("/nonexistent/calyra/record.bin"), std::string("/tmp") }) {
        const Result r = run({ path });
        EXPECT_EQ(r.code, 3) << path;
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
    }
}

} // namespace
} // namespace calyra
