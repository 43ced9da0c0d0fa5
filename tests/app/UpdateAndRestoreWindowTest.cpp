/*
 * Runs whole restores and firmware updates through the main window against a simulated pedal. A
 * test starts a job as the user would, answers the question boxes that come up, and pumps messages
 * until a log line or a Close button shows that the job has ended. It then compares the log, the
 * pedal's memory, the windows and the history with what that ending should leave. The fixtures
 * open the window in their constructors, with the pedal in its normal mode for restores and in its
 * bootloader for updates.
 */
#include "device/PassThroughTransport.h"
#include "history/HistoryFile.h"
#include "presets/BackupImage.h"
#include "tests/app/WindowTestSupport.h"
#include "tests/support/DesktopPointer.h"
#include "tests/support/FileBytes.h"
#include "tests/support/PackageBytes.h"
#include "tests/support/QuestionBoxes.h"
#include "update/ui/UpdatePanel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace calyra {
namespace {

// The whole line has to match, stamp included: some lines have a space between the bracket and the
// colon, others do not.
bool contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The button that closes a progress window whose job failed.
juce::Button* closeButton(juce::AlertWindow* window)
{
    // Callers poll with the progress window's box, which may not exist yet; null then counts as no
    // button.
    if (window == nullptr)
        return nullptr;
    for (juce::Component* child : window->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*>(child);
            button != nullptr && button->getButtonText() == "Close")
            return button;
    return nullptr;
}

bool offersClose(juce::AlertWindow* window)
{
    // Tells a failed job from a running or completed one, so tests wait on it for the end of a
    // failure.
    return closeButton(window) != nullptr;
}

class RestoreWindow : public test::WindowTest {
protected:
    // The members are built before this body runs, so the simulator is ready when the window
    // connects to it.
    RestoreWindow() { openWindow(simulator); }

    std::filesystem::path writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        const auto path = home.path / name;
        test::writeBytes(path, bytes);
        return path;
    }

    SimulatedPedal simulator { test::pedalOptions({}) };
};

TEST_F(RestoreWindow, ABackupIsWrittenBackAndTheRestoreWindowCloses)
{
    // An image made without data has blank titles, which makes a restored preset easy to recognise
    // in the pedal's memory.
    const BackupImage image;
    window->presetFiles().restoreFrom(writeFile("presets.bkp", { image.bytes().begin(), image.bytes().end() }));
    // The job runs on its own thread. The log line marks its end, and the checks below would come
    // too early without this wait.
    ASSERT_TRUE(test::pumpUntil([this] { return contains(logLines(), "[09:05:03] :  Restore completed."); }, 5000));
    EXPECT_FALSE(window->progressWindow().box()->isVisible());
    EXPECT_EQ(simulator.messages().back().code, protocol::MSG_PRESETS_RESTORED);
    // Presets count from 0, so 63 is the last of the 64: a blank title there shows that the
    // restore reached the end.
    EXPECT_EQ(simulator.memorySnapshot().title(63)[0], ' ');
    // The presets as they were, in an automatic backup that the log names.
    const auto automatic = home.path / "Orbelworks" / "Calyra" / "presets" / "automatic";
    ASSERT_TRUE(std::filesystem::is_directory(automatic));
    // Takes the first entry of the folder; the log line and the file size then confirm that it is
    // the backup just made.
    const auto backup = std::filesystem::directory_iterator(automatic)->path();
    EXPECT_TRUE(
        contains(logLines(), "[09:05:03]:  Automatic backup of the presets before the restore: " + backup.string()))
        << window->statusLogText();
    EXPECT_EQ(std::filesystem::file_size(backup), BackupLayout::fileSize);
}

// The history's place taken by a folder: the restore asks before it changes
// anything, and goes on without an entry once the user agrees.
TEST_F(RestoreWindow, ARestoreWhoseHistoryCannotBeWrittenAsksFirst)
{
    const std::filesystem::path history = std::filesystem::path(folders().dataFolder()) / "history" / "VL4821.history";
    // A folder that already has the name of the history file keeps a file from being written
    // there. The name is the simulated pedal's serial number.
    std::filesystem::create_directories(history);
    const BackupImage image;
    window->presetFiles().restoreFrom(writeFile("presets.bkp", { image.bytes().begin(), image.bytes().end() }));
    ASSERT_TRUE(test::pumpUntil([] { return test::shownQuestionBox(QuestionBox::componentId) != nullptr; }, 5000));
    juce::AlertWindow* question = test::shownQuestionBox(QuestionBox::componentId);
    // The path is normalised before the comparison, because the question shows it in that form.
    EXPECT_NE(
        test::questionText(*question).find("move " + history.lexically_normal().string() + " aside"), std::string::npos)
        << test::questionText(*question);
    // The title is not blank yet, so the question came before the first preset was overwritten.
    EXPECT_NE(simulator.memorySnapshot().title(63)[0], ' ');

    test::answerQuestion(*question, QuestionBox::answerId(JobWorker::goOnWithoutHistoryAnswer));
    ASSERT_TRUE(test::pumpUntil([this] { return contains(logLines(), "[09:05:03] :  Restore completed."); }, 5000))
        << window->statusLogText();
    EXPECT_EQ(simulator.memorySnapshot().title(63)[0], ' ');
}

// One answer to the restore question, and whether the presets have to be replaced after it.
struct RestoreAnswer {
    const char* name;
    const char* answer;
    bool restored;
};

// GoogleTest finds this function by the argument's type and prints the name of the case instead of
// its raw bytes.
void PrintTo(const RestoreAnswer& c, std::ostream* out)
{
    *out << c.name;
}

class RestoreConfirmation : public RestoreWindow, public ::testing::WithParamInterface<RestoreAnswer> { };

// A chosen backup file overwrites nothing until the user agreed, told which
// file replaces what.
TEST_P(RestoreConfirmation, NamesTheFileAndRestoresOnlyWhenAgreed)
{
    const BackupImage image;
    const std::uint8_t titleBefore = simulator.memorySnapshot().title(63)[0];
    // The backup's titles are blank. Were the pedal's title blank as well, a restore could not be
    // told from an untouched pedal.
    ASSERT_NE(titleBefore, ' ');

    window->presetFiles().confirmRestoreFrom(writeFile("Gig set.bkp", { image.bytes().begin(), image.bytes().end() }));
    // The question is up as soon as the call returns, so no messages are pumped first.
    juce::AlertWindow* question = test::shownQuestionBox(QuestionBox::componentId);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(test::questionText(*question), "Restore 64 presets from 'Gig set.bkp' over the pedal's presets?");
    test::answerQuestion(*question, QuestionBox::answerId(GetParam().answer));

    if (GetParam().restored) {
        ASSERT_TRUE(test::pumpUntil([this] { return contains(logLines(), "[09:05:03] :  Restore completed."); }, 5000));
        EXPECT_EQ(simulator.memorySnapshot().title(63)[0], ' ');
    } else {
        // Cancel leaves nothing to wait for, so the worker's thread is checked directly after the
        // answer.
        EXPECT_FALSE(window->worker().isThreadRunning()) << "a job was started";
        EXPECT_EQ(simulator.memorySnapshot().title(63)[0], titleBefore);
        // The box may never have been created, so null passes as well as a hidden window.
        EXPECT_FALSE(window->progressWindow().box() != nullptr && window->progressWindow().box()->isVisible());
    }
}

// The name of each case becomes the end of its test's name, so it may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(RestoreWindow, RestoreConfirmation,
    ::testing::Values(RestoreAnswer { "OK", PresetFileActions::confirmAnswer, true },
        RestoreAnswer { "Cancel", PresetFileActions::cancelAnswer, false }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(RestoreWindow, AShortFileIsReportedAndTheWindowCanBeClosed)
{
    // Only these 11 characters are written, which are the 11 bytes the message below counts
    // against the 9227 of a backup.
    window->presetFiles().restoreFrom(
        writeFile("short.bkp", { 'V', 'L', 'M', 'R', '_', 'B', 'A', 'C', 'K', 'U', 'P' }));
    // After a failure the progress window stays up with a Close button, whereas a completed
    // restore hides it by itself.
    ASSERT_TRUE(test::pumpUntil([this] { return offersClose(window->progressWindow().box()); }, 5000));
    EXPECT_EQ(window->linkProgressBar().statusText(), "File error.");
    EXPECT_TRUE(contains(logLines(),
        "[09:05:03]:  > Restore operation failed, the backup file is cut short. The file is 11 bytes; a backup is 9227 "
        "bytes."));

    closeButton(window->progressWindow().box())->triggerClick();
    // The click is only posted, so the window goes away once messages have been pumped.
    ASSERT_TRUE(test::pumpUntil([this] { return !window->progressWindow().box()->isVisible(); }, 2000));
}

// Passes everything to the simulated pedal until told to fail: then its
// next write throws, as an allocation that fails deep inside a job would.
class ThrowingTransport final : public PassThroughTransport {
public:
    using PassThroughTransport::PassThroughTransport;

    int write(const std::uint8_t* report, std::size_t length) override
    {
        // Thrown before the report is passed on, so the pedal receives nothing of the failed
        // write.
        if (throwOnWrite)
            throw std::runtime_error("out of memory");
        return inner.write(report, length);
    }

    // Atomic because the test sets it on its own thread while a job may be writing on the
    // worker's.
    std::atomic<bool> throwOnWrite { false };
};

// The window talks to the pedal through the throwing transport, which passes everything on until a
// test sets its flag. The helpers take an update as far as its backup question and answer it.
class UpdateWindow : public test::WindowTest {
protected:
    UpdateWindow() { openWindow(transport); }

    // 2.2.0: newer than the simulated pedal's 2.1.4, so "Update to ..." goes
    // straight on.
    static std::vector<std::uint8_t> newerPackage()
    {
        // The first version byte holds two numbers, one in each half, and the second byte holds
        // the third: 0x22 and 0 give 2.2.0, as 0x10 and 4 give 1.0.4 further down.
        test::PackageBytes package;
        package.versionByte1 = 0x22;
        package.versionByte2 = 0;
        return package.bytes();
    }

    void openPackage(const test::PackageFile& file)
    {
        // As when the user picks the file in the panel's file dialog.
        dynamic_cast<UpdatePanel&>(window->firmwareUpdatePanel()).packageChosen(juce::File(file.path().string()));
        // A package that is refused fails here, but the assertion ends only this helper and the
        // test goes on.
        ASSERT_TRUE(contains(logLines(), "[09:05:03]:  Firmware package file ready."));
    }

    // The pedal was found in its bootloader, where its presets cannot be
    // read: "Update Now" asks before it goes on without an automatic backup.
    juce::AlertWindow* updateNowAsks()
    {
        window->firmwareUpdatePanel().onUpdateNow();
        // The result of the wait is not looked at: if no question comes, the caller gets null and
        // has to check for it.
        test::pumpUntil([] { return test::shownQuestionBox(QuestionBox::componentId) != nullptr; }, 5000);
        return test::shownQuestionBox(QuestionBox::componentId);
    }
    void updateWithoutBackup()
    {
        juce::AlertWindow* question = updateNowAsks();
        ASSERT_NE(question, nullptr);
        // All questions share one component id, so the wording has to show that this is the one
        // about the backup.
        EXPECT_NE(test::questionText(*question).find("runs its bootloader"), std::string::npos)
            << test::questionText(*question);
        test::answerQuestion(*question, QuestionBox::answerId(JobWorker::goOnWithoutBackupAnswer));
    }
    // The entries of the only pedal history under the test's home.
    std::vector<HistoryEntry> historyEntries() const
    {
        // Searches every folder below the home and returns at the first history file, so it suits
        // tests with a single pedal.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path))
            if (entry.path().extension() == ".history")
                return HistoryFile(entry.path()).read()->entries;
        // No history file gives an empty list, the same as a history without entries.
        return {};
    }

    // Declared before the transport, which is built on it: members are constructed in this order
    // and destroyed in reverse.
    SimulatedPedal simulator { test::pedalOptions({}, PedalFirmware::Mode::bootloader) };
    ThrowingTransport transport { simulator };
};

TEST_F(UpdateWindow, UpdateNowProgramsThePedalAndReconnectsToItsApplication)
{
    const test::PackageFile file(newerPackage());
    openPackage(file);
    updateWithoutBackup();
    // Waits for the pedal's application to answer, not just for the end of programming, since the
    // window has to reconnect after the update.
    ASSERT_TRUE(test::pumpUntil([this] { return contains(logLines(), "[09:05:03]:  [Application] Ready."); }, 8000))
        << window->statusLogText();
    EXPECT_TRUE(contains(logLines(), "[09:05:03] :  Firmware update completed."));
    EXPECT_FALSE(window->firmwareUpdatePanel().isVisible());
    EXPECT_EQ(window->expectedBootMode(), expectApplication);
    // The last number of 2.2.0; the pedal's 2.1.4 had 4 there, so 0 shows that the new firmware is
    // in its memory.
    EXPECT_EQ(simulator.memorySnapshot().firmwareRevision, 0);

    // The history keeps the update: the package and the versions on either side.
    const std::vector<HistoryEntry> entries = historyEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].operation, ChangeKind::firmwareUpdate);
    EXPECT_EQ(entries[0].end, ChangeEnd::completed);
    EXPECT_EQ(entries[0].packageName, file.path().filename().string());
    // A SHA-256 is 32 bytes, written as 64 hexadecimal digits.
    EXPECT_EQ(entries[0].packageSha256.size(), 64u);
    EXPECT_FALSE(entries[0].firmwareBefore.empty());
    EXPECT_FALSE(entries[0].firmwareAfter.empty());
}

// A package older than the pedal's firmware is asked about, in words that
// name both versions, before anything starts; Cancel leaves the panel as it was.
TEST_F(UpdateWindow, AnOlderPackageAsksFirstNamingBothVersions)
{
    test::PackageBytes older;
    older.versionByte1 = 0x10;
    older.versionByte2 = 4;
    const test::PackageFile file(older.bytes());
    openPackage(file);
    // The pointer clicks at places on the screen, so the window has to be on the desktop and
    // visible before the button can be hit.
    window->addToDesktop(0);
    window->setVisible(true);
    pointer = std::make_unique<test::DesktopPointer>(*window);
    pointer->click(test::descendant<juce::Component>(*window, UpdatePanel::updateButtonId));
    ASSERT_TRUE(test::pumpUntil([] { return test::shownQuestionBox(QuestionBox::componentId) != nullptr; }, 5000));
    juce::AlertWindow* question = test::shownQuestionBox(QuestionBox::componentId);
    EXPECT_EQ(test::questionText(*question),
        "Firmware 1.0.4 is older than the 2.1.4 the pedal runs now: what came since is taken away. Go back to 1.0.4?");

    test::answerQuestion(*question, QuestionBox::answerId("Cancel"));
    // Cancel has to end the matter before any job starts, with the panel still there for the
    // second try.
    EXPECT_EQ(window->worker().jobCodeNow(), JobWorker::noJob);
    EXPECT_TRUE(window->firmwareUpdatePanel().isVisible());

    // Going back goes on to the update's own questions.
    pointer->click(test::descendant<juce::Component>(*window, UpdatePanel::updateButtonId));
    ASSERT_TRUE(test::pumpUntil([] { return test::shownQuestionBox(QuestionBox::componentId) != nullptr; }, 5000));
    test::answerQuestion(*test::shownQuestionBox(QuestionBox::componentId), QuestionBox::answerId("Go back to 1.0.4"));
    // The version question and the backup question have the same component id. Looking for the
    // words of the second keeps the test from answering the first one twice.
    const auto backupQuestion = [] {
        juce::AlertWindow* box = test::shownQuestionBox(QuestionBox::componentId);
        return box != nullptr && test::questionText(*box).find("runs its bootloader") != std::string::npos ? box
                                                                                                           : nullptr;
    };
    // The backup question comes from the job, which starts only after the answer above, so it has
    // to be waited for.
    ASSERT_TRUE(test::pumpUntil([&] { return backupQuestion() != nullptr; }, 5000));
    test::answerQuestion(*backupQuestion(), QuestionBox::answerId(JobWorker::goOnWithoutBackupAnswer));
    ASSERT_TRUE(test::pumpUntil([this] { return contains(logLines(), "[09:05:03]:  [Application] Ready."); }, 8000))
        << window->statusLogText();
    EXPECT_EQ(simulator.memorySnapshot().firmwareRevision, 4);
}

// A download cut short says where it ends, not that it is another file.
TEST_F(UpdateWindow, APackageCutShortSaysWhereItEnds)
{
    test::PackageBytes package;
    package.mcuImage = test::PackageBytes::pattern(8000, 1);
    // The image alone has 8000 bytes, so a cut at 5000 falls inside the package and the promised
    // size is that of the whole file.
    const std::vector<std::uint8_t> whole = package.bytes();
    const test::PackageFile file({ whole.begin(), whole.begin() + 5000 });
    dynamic_cast<UpdatePanel&>(window->firmwareUpdatePanel()).packageChosen(juce::File(file.path().string()));

    const std::string problem
        = "The file ends at byte 5000 where its sizes promise " + std::to_string(whole.size()) + ": it was cut short.";
    // The same reason has to appear in the log and in the box, so it is built once and compared
    // with both.
    EXPECT_TRUE(contains(logLines(), "[09:05:03]:  > Firmware package refused: " + problem)) << window->statusLogText();
    const std::vector<std::string> boxes = test::boxesTitled("Velmora Firmware Updater");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("ERROR:  This firmware package is refused. " + problem), std::string::npos) << boxes[0];
}

TEST_F(UpdateWindow, StopAtTheBackupQuestionLeavesThePedalAsItWas)
{
    const test::PackageFile file(newerPackage());
    openPackage(file);
    // Read before the job starts, so that the comparison at the end shows whether the pedal was
    // touched.
    const auto revisionBefore = simulator.memorySnapshot().firmwareRevision;
    juce::AlertWindow* question = updateNowAsks();
    ASSERT_NE(question, nullptr);
    test::answerQuestion(*question, QuestionBox::answerId(JobWorker::stopAnswer));

    // Stopping ends the job like a failure: the window stays until the user closes it.
    ASSERT_TRUE(test::pumpUntil([this] { return offersClose(window->progressWindow().box()); }, 5000))
        << window->statusLogText();
    EXPECT_TRUE(contains(logLines(), "[09:05:03]:  Stopped: nothing was changed.")) << window->statusLogText();
    EXPECT_EQ(simulator.memorySnapshot().firmwareRevision, revisionBefore);
    // An update that was stopped before it changed anything leaves no entry, unlike one that fails
    // on the way.
    EXPECT_TRUE(historyEntries().empty());
}

TEST_F(UpdateWindow, AFailedUpdateLeavesAWayOutOfTheProgressWindow)
{
    const test::PackageFile file(newerPackage());
    openPackage(file);
    FaultPlan eraseErrors;
    eraseErrors.addWord("status:3");
    // The faults have to be in place before the backup question is answered, because programming
    // goes on from there.
    simulator.setFaults(eraseErrors);
    updateWithoutBackup();
    ASSERT_TRUE(test::pumpUntil([this] { return offersClose(window->progressWindow().box()); }, 5000));
    EXPECT_EQ(window->linkProgressBar().statusText(), "Update error.");
    EXPECT_TRUE(contains(logLines(), "[09:05:03]:  > Update failed. Please try again."));
    // The panel stays visible after a failure so that the user can try again; a completed update
    // hides it.
    EXPECT_TRUE(window->firmwareUpdatePanel().isVisible());
    const std::vector<HistoryEntry> entries = historyEntries();
    // A failed update is kept in the history too, as one entry that ends as failed.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].end, ChangeEnd::failed);
}

TEST_F(UpdateWindow, AFailedDownloadIsToldAndTheChoicesComeBack)
{
    window->firmwareUpdatePanel().onDownloadRequested();
    // The failed outcome is handed in directly, so the test does not depend on a connection.
    window->firmwareUpdatePanel().onDownloadFinished(Outcome::failure(Status::badFile, "no connection"));
    ASSERT_TRUE(test::pumpUntil([this] { return offersClose(window->progressWindow().box()); }, 5000));
    EXPECT_EQ(window->linkProgressBar().statusText(), "Download error.");
    EXPECT_EQ(test::boxesTitled("Velmora Firmware Updater").size(), 1u);
    // The worker must not report a downloaded firmware, since there is no package to go on with.
    EXPECT_NE(window->worker().completionCodeNow(), JobWorker::firmwareDownloaded);
}

} // namespace
} // namespace calyra

namespace calyra {
namespace {

// An exception inside a job must not end the program or leave the
// "Firmware Update" window up for ever.
TEST_F(UpdateWindow, AJobThatThrowsEndsAsAFailedJobWithItsMessage)
{
    const test::PackageFile file(newerPackage());
    openPackage(file);
    // Set only after the window has connected and the package is loaded, so the exception comes
    // from a write of the update job.
    transport.throwOnWrite = true;
    updateWithoutBackup();
    ASSERT_TRUE(test::pumpUntil([this] { return offersClose(window->progressWindow().box()); }, 5000));
    // Both codes are back at their idle values: the worker is free again and no completion is
    // reported for the broken job.
    EXPECT_EQ(window->worker().jobCodeNow(), JobWorker::noJob);
    EXPECT_EQ(window->worker().completionCodeNow(), JobWorker::noCompletion);
    const std::vector<std::string> boxes = test::boxesTitled("Velmora Firmware Updater");
    ASSERT_EQ(boxes.size(), 1u);
    // The exception's own text reaches the user, in the single box and in the log line below.
    EXPECT_NE(boxes[0].find("out of memory"), std::string::npos) << boxes[0];
    EXPECT_TRUE(contains(logLines(), "[09:05:03]:  > The operation stopped: out of memory."))
        << window->statusLogText();
}

} // namespace
} // namespace calyra
