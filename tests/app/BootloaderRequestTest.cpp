/*
 * Drives the main window through a firmware update request: the question beforehand, the automatic
 * backup, the one-way restart message, the wait and the reconnection to the bootloader, and the
 * end of a finished update. Completion codes of the window's job worker carry the control: a test
 * starts an action or sets a code itself, then pumps messages until the window has dealt with it.
 * Results are read from the log, the simulated pedal's recorded messages and a panel that records
 * what it is told. Further fixtures cover an absent pedal and quitting while the pedal runs its
 * bootloader.
 */
#include "tests/app/WindowTestSupport.h"

#include "device/PedalProtocol.h"
#include "presets/BackupLayout.h"
#include "tests/support/ComponentSearch.h"
#include "tests/support/QuestionBoxes.h"
#include "tests/support/SimulatedPedalOptions.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace calyra {
namespace {

// Records what the window asks of the update panel.
class RecordingUpdatePanel final : public FirmwareUpdatePanel {
public:
    void setInstalledVersion(const juce::String& versionText) override { installedVersion = versionText; }
    void setChoicesVisible(bool visible) override { choicesVisible = visible; }
    void hideUpdateActions() override { ++actionsHidden; }
    void downloadedFileReady() override { ++filesReady; }
    void showPackage(const Expected<PackageHeader>&) override { }
    void startDownload() override { }
    std::filesystem::path packagePath() const override { return {}; }
    FirmwarePackageInfo& packageInfo() override { return info; }
    FirmwarePackageInfo info;

    juce::String installedVersion;
    bool choicesVisible = false;
    int actionsHidden = 0;
    int filesReady = 0;
};

// Matches a whole line, time stamp and spacing included; part of a line does not count.
bool contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class BootloaderRequest : public test::WindowTest {
protected:
    BootloaderRequest()
    {
        openWindow(simulator);
        auto ownedPanel = std::make_unique<RecordingUpdatePanel>();
        panel = ownedPanel.get();
        // The controller takes over ownership; `panel` stays behind as a plain pointer for the
        // checks and is valid only while the controller keeps this panel.
        window->updateController().setPanel(std::move(ownedPanel));
    }

    bool bootloaderReady() const { return contains(logLines(), "[09:05:03]:  [Bootloader] Ready."); }

    SimulatedPedal simulator;
    RecordingUpdatePanel* panel = nullptr;
};

// "Start Firmware Update" asks before the pedal restarts in its bootloader.
TEST_F(BootloaderRequest, TheButtonAsksFirstAndCancelLeavesThePedalInItsApplication)
{
    // Cancel is checked against the value found here, so the test does not depend on which boot
    // mode the start-up connection left.
    const int bootModeBefore = window->expectedBootMode();
    test::descendant<juce::Button>(*window, "startUpdateButton").triggerClick();
    juce::AlertWindow* question = nullptr;
    // The condition assigns `question` on each poll, so the box is at hand once the wait ends. It
    // has to be an ASSERT, because the next lines dereference the pointer.
    ASSERT_TRUE(test::pumpUntil(
        [&question] { return (question = test::shownQuestionBox(QuestionBox::componentId)) != nullptr; }));
    EXPECT_EQ(test::questionText(*question), MainComponent::firmwareUpdateQuestion);
    test::answerQuestion(*question, QuestionBox::answerId(PresetFileActions::cancelAnswer));

    EXPECT_EQ(window->expectedBootMode(), bootModeBefore);
    EXPECT_EQ(simulator.mode(), PedalFirmware::Mode::application);

    // The second press shows that a cancelled question leaves the button working, and that only
    // the confirming answer changes the expected boot mode.
    test::descendant<juce::Button>(*window, "startUpdateButton").triggerClick();
    ASSERT_TRUE(test::pumpUntil(
        [&question] { return (question = test::shownQuestionBox(QuestionBox::componentId)) != nullptr; }));
    test::answerQuestion(*question, QuestionBox::answerId(PresetFileActions::confirmAnswer));
    EXPECT_EQ(window->expectedBootMode(), expectBootloader);
}

TEST_F(BootloaderRequest, WaitsThreeSecondsThenReconnectsToTheBootloader)
{
    window->startFirmwareUpdate();
    EXPECT_EQ(window->expectedBootMode(), expectBootloader);

    // The pedal restarts within the wait; the window reconnects only once the
    // wait, begun with the completion, is over.
    ASSERT_TRUE(
        test::pumpUntil([this] { return window->worker().completionCodeNow() == JobWorker::bootloaderRestarted; }));
    const juce::uint32 waitBegunByMs = juce::Time::getMillisecondCounter();
    EXPECT_FALSE(bootloaderReady());
    // Exactly one message: the request goes out once and is not repeated during the wait.
    ASSERT_EQ(simulator.messages().size(), 1u);
    EXPECT_EQ(simulator.messages()[0].reportNumber, protocol::numbered12);
    EXPECT_EQ(simulator.messages()[0].code, protocol::MSG_ENTER_BOOTLOADER);

    ASSERT_TRUE(test::pumpUntil([this] { return bootloaderReady(); }));
    // Less than 3000: the wait began a little before the test saw it had.
    EXPECT_GE(juce::Time::getMillisecondCounter() - waitBegunByMs, 2000u) << "reconnected before the wait was over";
    EXPECT_EQ(simulator.mode(), PedalFirmware::Mode::bootloader);
    // With the code back at noCompletion and the timer stopped, the restart has been dealt with
    // and no later tick can start the reconnection again.
    EXPECT_EQ(window->worker().completionCodeNow(), JobWorker::noCompletion);
    EXPECT_FALSE(window->worker().isTimerRunning());
    EXPECT_TRUE(panel->isVisible());
    // The panel covers the whole window, so none of the window's own controls stays within reach
    // beside it.
    EXPECT_EQ(panel->getBounds(), juce::Rectangle<int>(0, 0, MainComponent::widthPx, MainComponent::heightPx));
    EXPECT_TRUE(panel->choicesVisible);
    EXPECT_EQ(panel->installedVersion, "2.1.4");
}

// Once in its bootloader the pedal's presets cannot be read: the automatic
// backup is made before it is asked to restart.
TEST_F(BootloaderRequest, TheAutomaticBackupIsMadeWhileThePedalStillRunsItsApplication)
{
    window->startFirmwareUpdate();
    // This code comes after the restart request, so a backup found from here on cannot be credited
    // to the later reconnection.
    ASSERT_TRUE(test::pumpUntil(
        [this] { return window->worker().completionCodeNow() == JobWorker::bootloaderRestarted; }, 2000));

    const auto automatic = home.path / "Orbelworks" / "Calyra" / "presets" / "automatic";
    ASSERT_TRUE(std::filesystem::is_directory(automatic));
    const auto backup = std::filesystem::directory_iterator(automatic)->path();
    EXPECT_TRUE(contains(
        logLines(), "[09:05:03]:  Automatic backup of the presets before the firmware-update: " + backup.string()))
        << window->statusLogText();
    EXPECT_EQ(std::filesystem::file_size(backup), BackupLayout::fileSize);
    // mode() already names the mode a restart is heading for, so this holds even while the pedal
    // is still restarting.
    EXPECT_EQ(simulator.mode(), PedalFirmware::Mode::bootloader);
}

TEST_F(BootloaderRequest, AFinishedUpdateClosesTheProgressWindowAndReconnectsOnce)
{
    window->progressWindow().show("Firmware Update");
    ASSERT_TRUE(window->progressWindow().box()->isCurrentlyModal());
    // Counted before the job ends, so that the lines of the start-up connection stay out of the
    // comparison.
    const std::size_t linesBefore = logLines().size();

    // No package is sent: the worker is started without a job and finished by hand, which leaves
    // just the window's handling of the completion code to test.
    window->worker().startJob(JobWorker::noJob);
    window->worker().finishJob(JobWorker::firmwareUpdated);
    ASSERT_TRUE(
        test::pumpUntil([this] { return window->worker().completionCodeNow() == JobWorker::noCompletion; }, 5000));

    const std::vector<std::string> lines = logLines();
    // One connection to the application writes four lines, two while connecting and two for the
    // outcome; the completion message is the fifth. A second reconnection would push the count
    // beyond that.
    ASSERT_EQ(lines.size(), linesBefore + 5);
    // The update is told completed once the pedal is back in its application.
    EXPECT_EQ(lines[linesBefore], "[09:05:03]:  Initializing USB communication ...");
    // The search starts at the first new line, and the message may stand anywhere among the five.
    // Its stamp has a space before the colon, unlike the line checked above.
    EXPECT_NE(std::find(lines.begin() + static_cast<std::ptrdiff_t>(linesBefore), lines.end(),
                  "[09:05:03] :  Firmware update completed."),
        lines.end());
    EXPECT_FALSE(window->progressWindow().box()->isVisible());
    EXPECT_EQ(test::boxesTitled("Velmora Firmware Updater").size(), 1u);
    EXPECT_EQ(panel->actionsHidden, 1);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(BootloaderRequest, ADownloadedPackageIsHandedToTheUpdatePanel)
{
    // The code is set directly and the timer started at 10 ms, so the hand-over is tested without
    // a download.
    window->worker().setCompletion(JobWorker::firmwareDownloaded);
    window->worker().startTimer(10);
    ASSERT_TRUE(test::pumpUntil([this] { return panel->filesReady == 1; }, 2000));
    EXPECT_FALSE(panel->choicesVisible);
    EXPECT_FALSE(window->worker().isTimerRunning());
}

class BootloaderRequestWithoutPedal : public test::WindowTest {
protected:
    test::AbsentPedal absent;
};

TEST_F(BootloaderRequestWithoutPedal, AnUnsentRequestReportsAndLeavesTheTimerIdle)
{
    openWindow(absent);
    // Opening the window has logged a failed connection already; only lines added after this point
    // matter.
    const std::size_t linesBefore = logLines().size();

    window->startFirmwareUpdate();
    ASSERT_TRUE(test::pumpUntil(
        [this] { return window->worker().completionCodeNow() == JobWorker::bootloaderRequestNotSent; }));
    ASSERT_TRUE(test::pumpUntil([] { return test::boxesTitled("Velmora Firmware Updater").size() == 1; }));
    // The timer ticks every 500 ms meanwhile, to no effect.
    test::watchFor(1200);

    EXPECT_EQ(window->linkProgressBar().statusText(), "USB comm error.");
    EXPECT_EQ(window->linkProgressBar().statusValue(), 1.0);
    // 1200 ms span at least two ticks of 500 ms. A tick that acted on the standing completion code
    // again would have opened a second box.
    EXPECT_EQ(test::boxesTitled("Velmora Firmware Updater").size(), 1u);
    EXPECT_TRUE(window->worker().isTimerRunning());
    EXPECT_EQ(window->worker().completionCodeNow(), JobWorker::bootloaderRequestNotSent);
    // The failure shows in the box and the progress bar; the log gains nothing.
    EXPECT_EQ(logLines().size(), linesBefore);
}

// No pedal: "Start Firmware Update" says so at once, and asks nothing.
TEST_F(BootloaderRequestWithoutPedal, TheButtonSaysThereIsNoPedalBeforeAskingAnything)
{
    // The pointer clicks at a place on the screen, so the window has to be on the desktop here.
    openOnDesktop(absent);

    pointer->click(test::descendant<juce::Component>(*window, "startUpdateButton"));
    ASSERT_TRUE(test::pumpUntil([] { return !test::boxesTitled("Velmora Firmware Updater").empty(); }));

    EXPECT_EQ(test::shownQuestionBox(QuestionBox::componentId), nullptr);
    const std::vector<std::string> boxes = test::boxesTitled("Velmora Firmware Updater");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(MainComponent::noPedalForUpdateMessage), std::string::npos) << boxes[0];
    // Still no completion: the press ended at the message box and no restart request was tried.
    EXPECT_EQ(window->worker().completionCodeNow(), JobWorker::noCompletion);
}

// The pedal waits in its bootloader: closing the window asks first and says
// how to finish.
class QuitWithThePedalInItsBootloader : public test::WindowTest {
protected:
    SimulatedPedal simulator { test::pedalOptions({}, PedalFirmware::Mode::bootloader) };
};

TEST_F(QuitWithThePedalInItsBootloader, AsksFirstAndGoBackKeepsTheWindow)
{
    openOnDesktop(simulator);
    int quits = 0;

    window->requestQuit([&quits] { ++quits; });
    // Looked up without pumping messages: the question has to be open by the time requestQuit
    // returns.
    juce::AlertWindow* question = test::shownQuestionBox(QuestionBox::componentId);
    ASSERT_NE(question, nullptr);
    const std::string words = test::questionText(*question);
    EXPECT_NE(words.find("bootloader"), std::string::npos) << words;
    EXPECT_NE(words.find("start the program again or run calyra-cli update"), std::string::npos) << words;
    test::answerQuestion(*question, QuestionBox::answerId(MainComponent::goBackAnswer));
    // The callback is what ends the program, so going back must leave it uncalled.
    EXPECT_EQ(quits, 0);

    // Asking a second time shows that going back did not use up the question; the answer to quit
    // then runs the callback exactly once.
    window->requestQuit([&quits] { ++quits; });
    question = test::shownQuestionBox(QuestionBox::componentId);
    ASSERT_NE(question, nullptr);
    test::answerQuestion(*question, QuestionBox::answerId(MainComponent::quitAnswer));
    EXPECT_EQ(quits, 1);
}

} // namespace
} // namespace calyra
