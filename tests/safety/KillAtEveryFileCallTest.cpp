/*
 * Kills the command-line program at its file system calls, one call per run, and checks that a
 * half-made change can be found in the history and undone. SetUp builds one model folder; the test
 * runs the change there once under strace in a copy, turns the logged calls into kill points, and
 * lets worker threads replay the change with a kill at each chosen point. Every run has a fresh
 * copy of the model, so runs share no files, and the model must not change once SetUp is done. The
 * same checks serve changes to a backup file and to the simulated pedal, with the parameter
 * choosing between them.
 */
#include "history/HistoryFile.h"
#include "presets/SwapRecoveryFile.h"
#include "tests/support/BackupFileBytes.h"
#include "tests/support/FileBytes.h"
#include "tests/support/PackageBytes.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/rig/ProgramRun.h"
#include "update/LibrarySamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace calyra {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Words = std::vector<std::string>;
using test::fileBytes;
using test::writeBytes;

// The calls a program reaches the file system with: whatever names a path,
// and what writes, flushes, cuts or locks an open file.
const char* const fileCalls = "%file,write,pwrite64,fsync,fdatasync,ftruncate,flock";
const char* const strace = "/usr/bin/strace";

// One kill: the K-th call of one kind, counted in each process or thread as
// strace counts its injections.
struct KillPoint {
    // The system call's name as strace logs it, since it goes back unchanged into strace's inject
    // option.
    std::string call;
    // Counts from 1, as strace's when= does: { "write", 3 } becomes
    // inject=write:signal=KILL:when=3.
    int nth = 0;
};

// The calls of a run as strace logged them with -f ("PID name(...").
std::vector<KillPoint> killPointsIn(const fs::path& log)
{
    // Counts are kept per call and then per process. The map's order by name also gives the points
    // a stable order, with all points of one call together.
    std::map<std::string, std::map<std::string, int>> countsByCall;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string process, rest;
        // For "123 openat(AT_FDCWD, ..." this reads "123" and "openat(AT_FDCWD,", and the name is
        // what stands before the parenthesis. A call that another process interrupts is counted at
        // its first half, so its resumed half must be skipped or it would count twice.
        words >> process >> rest;
        const std::size_t paren = rest.find('(');
        // A call resumed after another process's, a signal or an exit.
        if (rest.empty() || rest[0] == '<' || rest[0] == '-' || rest[0] == '+' || paren == std::string::npos)
            continue;
        // The program's own start, before it can do anything.
        if (rest.substr(0, paren) != "execve")
            ++countsByCall[rest.substr(0, paren)][process];
    }
    std::vector<KillPoint> points;
    for (const auto& [call, byProcess] : countsByCall) {
        // The largest count of one process is used, not the sum, because strace counts injections
        // for each process apart. With 5 writes in one and 3 in another, points 1 to 5 can be hit,
        // while a sixth write would never come and nothing would be killed.
        int most = 0;
        for (const auto& [process, count] : byProcess)
            most = std::max(most, count);
        for (int nth = 1; nth <= most; ++nth)
            points.push_back({ call, nth });
    }
    return points;
}

// A change as a user makes it, on a backup file in the pedal's place or on
// the simulated pedal.
struct KilledChange {
    // Becomes the last part of the test's name, so it must be unique in its suite and hold only
    // letters, digits or underscores.
    const char* name;
    // The command alone; commandOf() puts the options that choose the file or the simulated pedal
    // in front of it.
    Words words;
    // The operation under which the history must list the change; the check finds the entry by it.
    ChangeKind kind;
    bool simulated;
    // A change made before, unkilled, that this one works on.
    Words before = {};
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// KilledChange; without it a failure would print the parameter as raw bytes.
void PrintTo(const KilledChange& change, std::ostream* out)
{
    *out << change.name;
}

// Every Nth kill point; CALYRA_KILL_STRIDE=1 kills at every one.
int stride()
{
    // atoi gives 0 for text that is no number, so an unset, malformed, zero or negative value all
    // fall back to 7. With 50 points, a stride of 7 kills at indices 0, 7, 14 and so on to 49,
    // which is 8 runs.
    const char* word = std::getenv("CALYRA_KILL_STRIDE");
    const int chosen = word != nullptr ? std::atoi(word) : 0;
    return chosen > 0 ? chosen : 7;
}

// Holds the model folder and the bytes taken from it. Worker threads call the const methods at the
// same time, which works without a lock because they only read these members and each writes in
// its own folder.
class KillAtEveryFileCall : public ::testing::TestWithParam<KilledChange> {
protected:
    // The order matters: input files first, then the simulated pedal's own backup, then any
    // earlier change, and last the bytes of the backup file as the killed change will find them. A
    // skip or a failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        if (!fs::exists(strace))
            GTEST_SKIP() << "strace is not installed";
        const fs::path& model = modelFolder.path;
        fs::create_directory(model / "home");
        writeBytes(model / "pedal.bkp", original);
        writeBytes(model / "other.bkp", test::backupFileBytes(9));
        writeBytes(model / "record.bin", Bytes(116, 0x5A));
        ASSERT_TRUE(LibrarySamples::write(model / "bin"));
        test::PackageBytes package = test::PackageBytes::newerThanTheSimulatedPedal();
        package.mcuImage = test::PackageBytes::pattern(300, 1);
        package.dspBootloader = test::PackageBytes::pattern(100, 2);
        package.dspFirmware1 = test::PackageBytes::pattern(100, 3);
        package.dspFirmware2 = test::PackageBytes::pattern(100, 4);
        writeBytes(model / "package.fdt", package.bytes());
        // What a swap of presets 3 and 7 kept before it was cut short: the
        // two presets of another backup.
        const Bytes other = test::backupFileBytes(9);
        SwapRecovery kept;
        for (std::size_t slot = 0; slot < 2; ++slot) {
            // Presets are numbered from zero here, so 2 and 6 are the user's presets 3 and 7.
            const int preset = slot == 0 ? 2 : 6;
            kept.slots[slot].preset = preset;
            // An image is the preset's 116 record bytes followed at once by its 14 title bytes,
            // which a backup file keeps at separate offsets.
            std::copy_n(other.begin() + static_cast<std::ptrdiff_t>(test::backupRecordOffset(preset)), 116,
                kept.slots[slot].image.begin());
            std::copy_n(other.begin() + static_cast<std::ptrdiff_t>(test::backupTitleOffset(preset)), 14,
                kept.slots[slot].image.begin() + 116);
        }
        writeBytes(model / "kept.swap", SwapRecoveryFile::encode(kept));
        // Reads the simulated pedal's presets through the program itself, giving the bytes that
        // automatic backups and history entries are later compared with.
        const test::ProgramRun::Result factory = cli(model, { "--simulate", "backup", "factory.bkp" });
        ASSERT_EQ(factory.exitCode, 0) << factory.err;
        factoryBytes = fileBytes(model / "factory.bkp");
        // Runs in the model, so every copy inherits its history entry; the Revert cases name that
        // entry as number 1.
        if (!GetParam().before.empty()) {
            const test::ProgramRun::Result prepared = cli(model, commandOf(GetParam().before));
            ASSERT_EQ(prepared.exitCode, 0) << prepared.err;
        }
        // Must be read after the earlier change: in the backup file's Revert case the file then
        // holds what the restore wrote, no longer `original`.
        fileBefore = fileBytes(model / "pedal.bkp");
    }

    // For { "rename", "5", "Hello" } on a backup file this gives --backup-file pedal.bkp rename 5
    // Hello. The file name is relative, so each run works on the copy in its own folder.
    Words commandOf(const Words& change) const
    {
        Words words;
        if (GetParam().simulated)
            words = { "--simulate", "-y" };
        else
            words = { "--backup-file", "pedal.bkp" };
        words.insert(words.end(), change.begin(), change.end());
        return words;
    }

    // Both home variables point inside `folder`, so parallel runs do not share a history or
    // automatic backups. A run is given 60 seconds.
    static test::ProgramRun::Result run(const fs::path& folder, Words command)
    {
        return test::ProgramRun::run(std::move(command),
            { { "HOME", (folder / "home").string() }, { "XDG_DATA_HOME", (folder / "home" / "data").string() } },
            folder.string(), std::chrono::seconds(60));
    }

    static test::ProgramRun::Result cli(const fs::path& folder, Words words)
    {
        words.insert(words.begin(), CALYRA_CLI_PATH);
        return run(folder, std::move(words));
    }

    // strace's own options have to come before the program, and the program's words after it. -f
    // follows threads and child processes too, and counting and killing use the same set of calls,
    // so a number from the first run means the same in the second.
    static Words underStrace(Words straceWords, const Words& cliWords)
    {
        straceWords.insert(straceWords.begin(), { strace, "-f", "-qq", "-e", std::string("trace=") + fileCalls });
        straceWords.push_back(CALYRA_CLI_PATH);
        straceWords.insert(straceWords.end(), cliWords.begin(), cliWords.end());
        return straceWords;
    }

    // A copy of the model folder, as every run starts from it.
    fs::path freshCopy(const std::string& name) const
    {
        // The name must be new for each run, because copying over files that are already there
        // fails. Kill points give names such as write-3, which cannot clash with each other or
        // with "counted".
        const fs::path copy = runsFolder.path / name;
        fs::copy(modelFolder.path, copy, fs::copy_options::recursive);
        return copy;
    }

    fs::path historyOf(const fs::path& folder) const
    {
        if (GetParam().simulated)
            return folder / "home" / "data" / "calyra" / "history" / "VL4821.history";
        return folder / "pedal.bkp.history";
    }

    // The presets as the pedal held them before the change.
    const Bytes& before() const { return GetParam().simulated ? factoryBytes : fileBefore; }

    // What is wrong after a kill at `point`: empty when the history lists
    // the change and its revert brings the presets back byte for byte.
    std::string wrongAfterKill(const fs::path& folder, const KillPoint& point, const Bytes& fileAfter) const
    {
        // Checks run from the outside in: the kill took place, the file is whole, the history can
        // be listed, its entry is right, and the revert works. The first one that fails is
        // returned as the reason.
        const KilledChange& change = GetParam();
        const Words words = commandOf(change.words);
        const test::ProgramRun::Result killed = run(folder,
            underStrace(
                { "-o", "/dev/null", "-e", "inject=" + point.call + ":signal=KILL:when=" + std::to_string(point.nth) },
                words));
        // strace ends as its program did: killed, it kills itself.
        if (killed.exitCode != -1 || killed.timedOut)
            return "the change was not killed: it exits " + std::to_string(killed.exitCode);
        // A backup file in the pedal's place is saved once for a change.
        const Bytes fileNow = fileBytes(folder / "pedal.bkp");
        // The file may be the old one or the finished one and nothing between. This needs the
        // change to write the same bytes in every run, since `fileAfter` comes from the counting
        // run.
        if (!change.simulated && fileNow != fileBefore && fileNow != fileAfter)
            return "the backup file holds part of the change";

        const Words historyWords
            = change.simulated ? Words { "--simulate", "history" } : Words { "--backup-file", "pedal.bkp", "history" };
        // The listing is asked of the program first, as a user would after a crash: it must
        // succeed and mention neither damage nor a missing backup.
        const test::ProgramRun::Result listed = cli(folder, historyWords);
        if (listed.exitCode != 0)
            return "history exits " + std::to_string(listed.exitCode) + ": " + listed.err;
        if (listed.err.find("could not be read") != std::string::npos)
            return "history tells damage: " + listed.err;
        if (listed.out.find("(no longer there)") != std::string::npos)
            return "history names a backup that is gone: " + listed.out;
        const Expected<HistoryFile::Reading> reading = HistoryFile(historyOf(folder)).read();
        std::vector<HistoryEntry> ofChange;
        // Only entries of the killed change's own kind count. An earlier change from `before`
        // therefore has to be of another kind, as restore is to revert, or it would be taken for a
        // second listing.
        for (const HistoryEntry& entry : reading->entries)
            if (entry.operation == change.kind)
                ofChange.push_back(entry);
        if (ofChange.size() > 1)
            return "the change is listed " + std::to_string(ofChange.size()) + " times";

        // No entry is fine if the kill came before it was written, but then the backup file must
        // be untouched. The program thus has to write the entry before it saves the file; the
        // other way round, a kill between the two would lose the change from the history.
        if (ofChange.empty()) {
            if (!change.simulated && fileBytes(folder / "pedal.bkp") != fileBefore)
                return "the backup file changed and the history lists no change";
            return {};
        }
        const HistoryEntry& entry = ofChange.front();
        // An entry may name no automatic backup; one that it does name must exist and hold the
        // complete presets, not a part of them.
        if (!entry.automaticBackup.empty() && fileBytes(entry.automaticBackup) != factoryBytes)
            return "the automatic backup " + entry.automaticBackup + " is not the presets as they were";
        // Each preset kept in the entry is compared with the state before the change, record and
        // title apart. Numbers count from zero, so number 4 is reported as preset 5.
        for (const PresetBefore& preset : entry.presets) {
            const auto record = before().begin() + static_cast<std::ptrdiff_t>(test::backupRecordOffset(preset.number));
            const auto title = before().begin() + static_cast<std::ptrdiff_t>(test::backupTitleOffset(preset.number));
            if (!std::equal(preset.record.begin(), preset.record.end(), record)
                || !std::equal(preset.title.begin(), preset.title.end(), title))
                return "the history keeps preset " + std::to_string(preset.number + 1) + " not as it was";
        }
        // A firmware update has its entry and backup checked, but is not reverted.
        if (change.kind == ChangeKind::firmwareUpdate)
            return {};
        Words revertWords = change.simulated ? Words { "--simulate" } : Words { "--backup-file", "pedal.bkp" };
        revertWords.insert(revertWords.end(), { "revert", std::to_string(entry.id) });
        // The entry may be there although the kill came before the file was saved. The revert must
        // succeed then as well, and leave the file as it was.
        const test::ProgramRun::Result reverted = cli(folder, revertWords);
        if (reverted.exitCode != 0)
            return "revert " + std::to_string(entry.id) + " exits " + std::to_string(reverted.exitCode) + ": "
                + reverted.err;
        if (!change.simulated && fileBytes(folder / "pedal.bkp") != fileBefore)
            return "revert " + std::to_string(entry.id) + " leaves the backup file other than it was";
        return {};
    }

    // Runs live in a folder outside the model; inside it, each copy would take the earlier runs
    // along.
    test::TemporaryFolder modelFolder;
    test::TemporaryFolder runsFolder;
    const Bytes original = test::backupFileBytes(3);
    // Set in SetUp before any worker starts and only read afterwards, as is `fileBefore`, so
    // neither needs a lock.
    Bytes factoryBytes;
    // The backup file in the pedal's place before the killed change.
    Bytes fileBefore;
};

// The change is run once to count its calls, then once per kill point,
// several at a time, each in a fresh copy of the same folder.
TEST_P(KillAtEveryFileCall, LeavesTheChangeInTheHistoryAndARevertBringsItBack)
{
    // The counting run has to finish unharmed, as it gives both the list of calls and the bytes of
    // a completed change.
    const fs::path counted = freshCopy("counted");
    const test::ProgramRun::Result counting
        = run(counted, underStrace({ "-o", (counted / "calls.log").string() }, commandOf(GetParam().words)));
    ASSERT_EQ(counting.exitCode, 0) << counting.err;
    const std::vector<KillPoint> points = killPointsIn(counted / "calls.log");
    const Bytes fileAfter = fileBytes(counted / "pedal.bkp");
    ASSERT_FALSE(points.empty());

    std::vector<KillPoint> chosen;
    for (std::size_t index = 0; index < points.size(); index += static_cast<std::size_t>(stride()))
        chosen.push_back(points[index]);
    std::atomic<std::size_t> next { 0 };
    std::mutex failuresHeld;
    std::vector<std::string> failures;
    // hardware_concurrency may return 0 when the number is unknown, so at least two workers are
    // started.
    const unsigned workers = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned worker = 0; worker < workers; ++worker)
        threads.emplace_back([&] {
            // The atomic increment hands each index to one worker only. Each worker takes one
            // index past the end before it stops: with 8 points and 4 workers, `next` ends at 12.
            for (std::size_t index; (index = next++) < chosen.size();) {
                const KillPoint& point = chosen[index];
                const std::string name = point.call + "-" + std::to_string(point.nth);
                const std::string wrong = wrongAfterKill(freshCopy(name), point, fileAfter);
                if (!wrong.empty()) {
                    // Held only while adding to the shared list, so the long runs themselves go on
                    // in parallel.
                    const std::lock_guard<std::mutex> hold(failuresHeld);
                    failures.push_back(
                        "killed at " + point.call + " number " + std::to_string(point.nth) + ": " + wrong);
                }
            }
        });
    // All workers must be done before the list is sorted and reported without the lock. Sorting
    // makes the report's order independent of which run ended first.
    for (std::thread& thread : threads)
        thread.join();
    std::sort(failures.begin(), failures.end());
    for (const std::string& failure : failures)
        ADD_FAILURE() << failure;
    std::cout << GetParam().name << ": killed at " << chosen.size() << " of " << points.size() << " file calls\n";
}

// Changes to pedal.bkp, with input files that SetUp puts into the model. Revert first restores
// other.bkp, so that there is an entry 1 to undo. The last argument names each test after its
// change instead of its index.
INSTANTIATE_TEST_SUITE_P(BackupFile, KillAtEveryFileCall,
    ::testing::Values(KilledChange { "WritePreset", { "write-preset", "9", "record.bin", "--title", "Written" },
                          ChangeKind::write, false },
        KilledChange { "Rename", { "rename", "5", "Brand new" }, ChangeKind::rename, false },
        KilledChange { "Swap", { "swap", "2", "40" }, ChangeKind::swap, false },
        KilledChange { "Restore", { "restore", "other.bkp" }, ChangeKind::restore, false },
        KilledChange { "RestoreSwap", { "restore-swap", "kept.swap" }, ChangeKind::swapRestore, false },
        KilledChange { "Revert", { "revert", "1" }, ChangeKind::revert, false, { "restore", "other.bkp" } }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The same changes on the simulated pedal, and three more that are made only here: factory reset,
// library update and firmware update. Revert prepares with a rename here, which is again of
// another kind than the change it tests.
INSTANTIATE_TEST_SUITE_P(SimulatedPedal, KillAtEveryFileCall,
    ::testing::Values(KilledChange { "WritePreset", { "write-preset", "9", "record.bin", "--title", "Written" },
                          ChangeKind::write, true },
        KilledChange { "Rename", { "rename", "5", "Brand new" }, ChangeKind::rename, true },
        KilledChange { "Swap", { "swap", "2", "40" }, ChangeKind::swap, true },
        KilledChange { "Restore", { "restore", "other.bkp" }, ChangeKind::restore, true },
        KilledChange { "RestoreSwap", { "restore-swap", "kept.swap" }, ChangeKind::swapRestore, true },
        KilledChange { "FactoryReset", { "factory-reset" }, ChangeKind::factoryReset, true },
        KilledChange { "LibraryUpdate", { "library-update" }, ChangeKind::libraryUpdate, true },
        KilledChange { "FirmwareUpdate", { "update", "package.fdt" }, ChangeKind::firmwareUpdate, true },
        KilledChange { "Revert", { "revert", "1" }, ChangeKind::revert, true, { "rename", "5", "Brand new" } }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace calyra
