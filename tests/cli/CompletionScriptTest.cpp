/*
 * Checks the bash completion by running it: WrittenCompletion writes a small script that sources
 * the built file, sets the variables bash would set at a Tab, calls the completion function and
 * saves its replies. The expected offers are worked out from the CliCommand and FaultPlan tables,
 * so a command or fault word added there is tested without a change here. One last test calls
 * CompletionScript::written directly, to see how it joins its fixed text and the generated part.
 */
#include "cli/CompletionScript.h"
#include "cli/CliCommand.h"
#include "sim/FaultPlan.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace calyra {

// Stands outside the unnamed namespace because GoogleTest finds it by argument-dependent lookup,
// which does not look into an unnamed namespace nested in the type's own.
void PrintTo(const CliCommand& command, std::ostream* out)
{
    *out << command.name;
}

namespace {

using Offer = std::set<std::string>;

// The completion the build wrote, run by bash in a folder holding a file of
// each kind the commands take and a subfolder.
class WrittenCompletion {
public:
    WrittenCompletion()
    {
        std::filesystem::create_directory(files());
        for (const char* name : { "set.bkp", "new.fdt", "kept.swap", "notes.txt" })
            std::ofstream(files() / name) << "x";
        std::filesystem::create_directory(files() / "sub");
    }

    // The words bash offers at a Tab after `calyra-cli WORDS...`, the last
    // word being the one the cursor ends.
    Offer offered(const std::vector<std::string>& words) const
    {
        // The quotes keep an empty word as a word of its own, which stands for a Tab after a
        // space. A word holding a single quote would break the script. The program's name takes
        // index 0, so COMP_CWORD, the number of words, points at the last one.
        std::string wordList = "calyra-cli";
        for (const std::string& word : words)
            wordList += " '" + word + "'";
        const std::filesystem::path script = folder.path / "tab.sh";
        const std::filesystem::path answer = folder.path / "offered.txt";
        std::ofstream(script) << "cd '" << files().string() << "' || exit 1\nsource '" CALYRA_CLI_COMPLETION_PATH
                              << "'\nCOMP_WORDS=(" << wordList << ")\nCOMP_CWORD=" << words.size()
                              << "\nCOMPREPLY=()\n_calyra_cli\n[ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\\n' "
                                 "\"${COMPREPLY[@]}\" >'"
                              << answer.string() << "'\n";
        // The script writes its answer only when there are replies. A file left by an earlier call
        // would otherwise be read as this one's; with none, the loop below reads nothing and the
        // offer is empty.
        std::filesystem::remove(answer);
        EXPECT_EQ(std::system(("bash '" + script.string() + "'").c_str()), 0);
        std::ifstream lines(answer);
        Offer offer;
        for (std::string line; std::getline(lines, line);)
            offer.insert(line);
        return offer;
    }

    // What a Tab offers for an argument the table declares so.
    static Offer expectedFor(const CliCommand::Argument& argument)
    {
        if (argument.namesACommand) {
            Offer names;
            for (const CliCommand& command : CliCommand::all())
                names.insert(command.name);
            return names;
        }
        if (argument.file == CliCommand::FileUse::none)
            return {};
        const std::string ending = argument.fileEnding;
        // The subfolder is offered whatever the ending, so that a path can be followed down. An
        // ending is declared without its dot: "bkp" gives sub and set.bkp, and an empty one gives
        // all four files.
        Offer files { "sub" };
        for (const char* name : { "set.bkp", "new.fdt", "kept.swap", "notes.txt" })
            if (ending.empty() || std::filesystem::path(name).extension() == "." + ending)
                files.insert(name);
        return files;
    }

private:
    // Kept apart from tab.sh and offered.txt, which lie one level up and would otherwise be
    // offered as files.
    std::filesystem::path files() const { return folder.path / "files"; }

    test::TemporaryFolder folder;
};

class CompletionOfEachCommand : public ::testing::TestWithParam<CliCommand> {
protected:
    static const WrittenCompletion& completion()
    {
        // Built at the first call and shared by the tests of this suite, so the folder is not set
        // up anew for each command.
        static const WrittenCompletion written;
        return written;
    }
};

TEST_P(CompletionOfEachCommand, OffersItsNameAndItsOwnOptions)
{
    const CliCommand& command = GetParam();
    EXPECT_EQ(completion().offered({ command.name }).count(command.name), 1u);
    const Offer options = completion().offered({ command.name, "--" });
    for (const CliCommand::Option& option : command.options)
        EXPECT_EQ(options.count(option.name), 1u) << option.name;
    for (const char* everyCommands : { "--json", "--serial", "--yes" })
        EXPECT_EQ(options.count(everyCommands), 1u) << everyCommands;
}

TEST_P(CompletionOfEachCommand, OffersAtEachArgumentWhatTheArgumentIs)
{
    const CliCommand& command = GetParam();
    std::vector<std::string> words { command.name };
    for (const CliCommand::Argument& argument : command.arguments) {
        // An empty word puts the cursor on the next argument; once checked, it becomes "1" so that
        // the argument counts as given. A command of two arguments is thus asked with "", then "1"
        // and "", and after the loop with "1", "1" and "", where nothing may be offered.
        words.push_back("");
        EXPECT_EQ(completion().offered(words), WrittenCompletion::expectedFor(argument)) << argument.word;
        words.back() = "1";
    }
    words.push_back("");
    EXPECT_EQ(completion().offered(words), Offer {}) << "after the last argument";
}

std::string commandName(const ::testing::TestParamInfo<CliCommand>& info)
{
    // GoogleTest allows only letters, digits and underscores in these names, so write-preset
    // becomes write_preset.
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(CliCommands, CompletionOfEachCommand, ::testing::ValuesIn(CliCommand::all()), commandName);

// The completion offers the commands the table holds, no more.
TEST(CompletionScript, OffersEveryCommandOfTheTableAndNoOther)
{
    const WrittenCompletion completion;
    Offer names;
    for (const CliCommand& command : CliCommand::all())
        names.insert(command.name);
    EXPECT_EQ(completion.offered({ "" }), names);
}

// After --sim-fault a Tab offers each fault word up to its numbers, the
// words the simulated pedal takes and no others.
TEST(CompletionScript, OffersTheFaultWordsThePedalTakes)
{
    const WrittenCompletion completion;
    Offer prefixes;
    for (const FaultPlan::Word& word : FaultPlan::words())
        prefixes.insert(std::string(word.prefix));
    EXPECT_EQ(completion.offered({ "--sim-fault", "" }), prefixes);
    EXPECT_EQ(completion.offered({ "--sim-fault", "un" }), (Offer { "unplug@", "unplug-after@" }));
}

TEST(CompletionScript, AFixedPartWithoutItsMarkerLineWritesNothing)
{
    EXPECT_EQ(CompletionScript::written("complete -F _calyra_cli calyra-cli\n"), "");
    // The text before the marker must still come first and the text after it last, with the
    // command list somewhere in the result. The 7 below is the length of the closing piece,
    // newlines included.
    const std::string written
        = CompletionScript::written("before\n" + std::string(CompletionScript::marker) + "\nafter\n");
    EXPECT_EQ(written.rfind("before\n", 0), 0u);
    EXPECT_NE(written.find("_calyra_cli_commands=\""), std::string::npos);
    EXPECT_EQ(written.substr(written.size() - 7), "\nafter\n");
}

} // namespace
} // namespace calyra
