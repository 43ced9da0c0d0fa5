/*
 * Opens the main window on a simulated pedal and checks what the user sees there: the layout, the
 * About box, the progress window, the local preset list and the status log. The fixture can write
 * a preset list under the test's home folder; a test that needs one writes it before the window
 * reads it. Clicks and closing boxes take effect through the message loop, so tests pump it before
 * they look at the result.
 */
#include "tests/app/WindowTestSupport.h"
#include "tests/support/ComponentSearch.h"

#include "presets/LocalPresetFile.h"
#include "presets/LocalPresetLibrary.h"
#include "presets/ui/LocalPresetPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace calyra {
namespace {

namespace fs = std::filesystem;

class MainComponentTest : public test::WindowTest {
protected:
    // The list names a local preset for each of `names`, in order, then
    // each of `otherLines` as it is.
    void writeLocalPresetList(const std::vector<std::string>& names, const std::vector<std::string>& otherLines = {})
    {
        // Opening the stream below empties an existing list, so a second call replaces the first
        // list instead of adding to it. A preset that cannot be written fails the test, but the
        // assertion leaves only this helper, not the test that called it.
        const fs::path folder = home.path / "Orbelworks/Quarto/presets";
        fs::create_directories(folder);
        std::ofstream list(folder / "presets.lst");
        for (const std::string& name : names) {
            const fs::path preset = folder / (name + LocalPresetLibrary::fileExtension);
            LocalPreset stored;
            stored.name = name;
            ASSERT_TRUE(LocalPresetFile::write(preset, stored).succeeded());
            list << preset.string() << "\n";
        }
        for (const std::string& line : otherLines)
            list << line << "\n";
    }

    // Searches the open window on each call, so it may be used only after openWindow.
    juce::ComboBox& localPresetBox() { return test::descendant<juce::ComboBox>(*window, LocalPresetPanel::comboBoxId); }

    SimulatedPedal simulator;
};

TEST_F(MainComponentTest, KeepsItsSizeAndLaysOutTheVisibleControls)
{
    openWindow(simulator);
    // Asks for another size on purpose: the bounds checked next must still be the fixed ones.
    window->setSize(1000, 700);

    EXPECT_EQ(window->getBounds(), juce::Rectangle<int>(0, 0, MainComponent::widthPx, MainComponent::heightPx));
    auto& startUpdate = test::descendant<juce::TextButton>(*window, "startUpdateButton");
    EXPECT_EQ(startUpdate.getButtonText(), "Start Firmware Update");
    EXPECT_EQ(startUpdate.getBounds(), juce::Rectangle<int>(280, 150, 200, 30));
    EXPECT_EQ(
        test::descendant<juce::TextEditor>(*window, "statusLog").getBounds(), juce::Rectangle<int>(11, 295, 549, 50));
    auto& connect = test::descendant<juce::TextButton>(*window, "connectButton");
    auto& menu = test::descendant<juce::TextButton>(*window, "menuButton");
    EXPECT_EQ(connect.getPosition(), juce::Point<int>(600, 295));
    // The Menu button starts where Connect ends, so its place follows from the width of Connect
    // and not from a fixed number.
    EXPECT_EQ(menu.getPosition(), juce::Point<int>(600 + connect.getWidth(), 295));
    EXPECT_FALSE(window->linkProgressBar().isVisible());
}

TEST_F(MainComponentTest, CreatesThePerUserPresetFoldersAtStartUp)
{
    openWindow(simulator);
    EXPECT_TRUE(fs::is_directory(home.path / "Orbelworks/Calyra/presets"));
}

TEST_F(MainComponentTest, TheAboutBoxClosesWithItsOkButton)
{
    openWindow(simulator);
    window->aboutBox().show();
    juce::AlertWindow* about = window->aboutBox().box();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->getName(), "About");
    EXPECT_TRUE(about->isCurrentlyModal());

    AboutBoxContent& prompt = window->aboutBox().prompt();
    // The button's bounds are in the coordinates of its parent, so they are compared with the
    // local bounds of the prompt.
    EXPECT_TRUE(prompt.getLocalBounds().contains(prompt.okButton().getBounds()));
    prompt.okButton().triggerClick();
    // triggerClick only posts the click, so the box is still modal until the message loop has run.
    ASSERT_TRUE(test::pumpUntil([about] { return !about->isCurrentlyModal(); }, 2000));
    EXPECT_FALSE(about->isVisible());
}

TEST(AboutBoxText, NamesTheSystemItRunsOn)
{
    // The text is read without opening a window, so this test needs no fixture.
    const juce::String message = AboutBox::message();
#if JUCE_WINDOWS
    EXPECT_TRUE(message.startsWith("Orbelworks - Velmora Firmware Updater for Windows\n"));
    EXPECT_TRUE(message.contains("Supported Windows version:  XP, Vista, 7, 8.x, 10, and 11."));
#else
    EXPECT_TRUE(message.startsWith("Orbelworks - Velmora Firmware Updater for Linux\n")) << message;
    EXPECT_TRUE(message.contains("\nRunning on: ")) << message;
    EXPECT_FALSE(message.contains("Windows")) << message;
#endif
}

TEST_F(MainComponentTest, AProgressWindowShowsTheLinksProgressBar)
{
    openWindow(simulator);
    window->progressWindow().show("Restore");
    ASSERT_NE(window->progressWindow().box(), nullptr);
    // The window's one progress bar is moved into the box while a job shows it, rather than
    // copied.
    EXPECT_TRUE(window->progressWindow().box()->isParentOf(&window->linkProgressBar()));
    window->progressWindow().close();
    EXPECT_FALSE(window->progressWindow().box()->isCurrentlyModal());
}

// The list is read once, when the local presets are first shown; a folder in
// it is told once, in one wording.
TEST_F(MainComponentTest, TheLocalPresetListIsReadOnceAndEachSkippedFileToldOnce)
{
    const fs::path folderInList = home.path / "a folder";
    fs::create_directories(folderInList);
    // The list has three lines, two presets and a folder, so two items are expected in the box.
    writeLocalPresetList({ "Warm", "Bright" }, { folderInList.string() });
    openWindow(simulator);
    window->showEditorFace(true);
    ASSERT_EQ(localPresetBox().getNumItems(), 2);

    // The list on disk now has a third preset. Neither way of connecting may read it again, so the
    // box has to keep its two items.
    writeLocalPresetList({ "Warm", "Bright", "Third" });
    window->connectAutomatically();
    window->connect();

    EXPECT_EQ(localPresetBox().getNumItems(), 2);
    EXPECT_EQ(localPresetBox().getItemText(1), "Bright");
    // Item ids count from 1, because a combo box keeps 0 for no selection: index 1 has id 2.
    EXPECT_EQ(localPresetBox().getItemId(1), 2);
    const std::vector<std::string> lines = test::splitLines(window->statusLogText());
    const auto naming = [&](const std::string& line) { return line.find(folderInList.string()) != std::string::npos; };
    // Exactly one line may name the folder: none would hide the skipped entry, two would mean that
    // the list was read or reported again.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), naming), 1) << window->statusLogText();
}

TEST_F(MainComponentTest, TheStatusLogKeepsLinesInOrderWithTheCaretAtTheEnd)
{
    openWindow(simulator);
    window->reporter().appendLog("first\n");
    window->reporter().appendLog("second\n");
    const std::vector<std::string> lines = test::splitLines(window->statusLogText());
    // Only the last two lines are compared, since opening the window may have logged lines of its
    // own.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()), (std::vector<std::string> { "first", "second" }));
    auto& log = test::descendant<juce::TextEditor>(*window, "statusLog");
    EXPECT_EQ(log.getCaretPosition(), log.getText().length());
}

} // namespace
} // namespace calyra

namespace calyra {
namespace {

// The log is about two lines high: after each line the newest shows whole at
// its bottom, not above a blank line that hides it.
TEST_F(MainComponentTest, TheNewestLogLineShowsWholeAtTheBottomOfTheLog)
{
    openWindow(simulator);
    auto& log = test::descendant<juce::TextEditor>(*window, "statusLog");
    // The part of the log inside its border, in the same local coordinates as the text bounds
    // below.
    const juce::Rectangle<int> visible = log.getBorder().subtractedFrom(log.getLocalBounds());
    for (const char* line : { "first\n", "second\n", "third\n", "fourth\n" }) {
        window->reporter().appendLog(line);
        const juce::String text = log.getText().trimEnd();
        // The trailing line break is trimmed first, or the newest line would be an empty one. For
        // "first\nsecond" the last break is at 5, so the newest line starts at 6; with no break
        // the search gives -1 and the start is 0.
        const int newestStart = text.lastIndexOfChar('\n') + 1;
        const juce::Rectangle<int> newest = log.getTextBounds({ newestStart, text.length() }).getBounds();
        EXPECT_TRUE(visible.contains(newest)) << line << newest.toString();
        // A gap below the newest line as high as the line itself would be room for a blank line.
        EXPECT_LT(visible.getBottom() - newest.getBottom(), newest.getHeight()) << line << newest.toString();
    }
}

} // namespace
} // namespace calyra
