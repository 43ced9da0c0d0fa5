/*
 * Drives a real update panel through its buttons and its file entry points, and checks what it
 * shows and which package it holds. A chosen or downloaded file goes out through onFileReady; the
 * fixture opens it as the window would and returns the result through showPackage, which decides
 * between offering the update and showing the choices again. Clicks, dialogs and text
 * notifications travel as JUCE messages, so the tests pump the message loop before judging their
 * effects. Package files are built in memory by test helpers, and single fields are changed to
 * make long, damaged or foreign ones.
 */
#include "update/ui/UpdatePanel.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/PackageBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace calyra {
namespace {

using test::pumpUntil;

class UpdatePanelTest : public testing::Test {
protected:
    UpdatePanelTest()
    {
        panel.setBounds(0, 0, 760, 355);
        // As the window does: open the offered file and show what came of it.
        panel.onFileReady = [this](const std::filesystem::path& package, FirmwareSource source) {
            // Noted before the package is opened, so an offer counts even when the file turns out
            // to be bad.
            offeredSources.push_back(source);
            panel.showPackage(FirmwarePackage::open(package));
        };
    }

    juce::Component& child(const char* id)
    {
        juce::Component* found = panel.findChildWithID(id);
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }
    // The cast to a reference throws if the child has another type, which ends the test as a
    // failure.
    juce::TextButton& button(const char* id) { return dynamic_cast<juce::TextButton&>(child(id)); }
    bool shown(const char* id) { return child(id).isVisible(); }
    bool choicesShown() { return shown(UpdatePanel::browseChoiceId) && shown(UpdatePanel::downloadChoiceId); }
    // Not the opposite of choicesShown: with just one choice visible both return false, so a
    // half-switched panel fails either check.
    bool choicesHidden() { return !shown(UpdatePanel::browseChoiceId) && !shown(UpdatePanel::downloadChoiceId); }
    // One visible button is enough, so expecting false demands that both are hidden.
    bool updateOffered() { return shown(UpdatePanel::updateButtonId) || shown(UpdatePanel::cancelButtonId); }
    juce::String packageText()
    {
        return dynamic_cast<juce::TextEditor&>(child(UpdatePanel::packageTextBoxId)).getText();
    }

    // triggerClick only posts the click, so the loop is pumped until it has been handled. JUCE
    // calls onClick after the button's listeners, so the panel's listener has already reacted when
    // the counter moves. This replaces any onClick set earlier on the button. A timeout leaves
    // only this helper, not the calling test.
    void click(const char* id)
    {
        // The counter runs on through the whole test, so each click is measured against its value
        // at the start.
        int before = clicks;
        button(id).onClick = [this] { ++clicks; };
        button(id).triggerClick();
        ASSERT_TRUE(pumpUntil([&] { return clicks > before; })) << id;
    }

    // Must stay above panel, whose download target is built from this path. The fixture only names
    // the folder; a test that needs it creates it.
    juce::File downloads
        = juce::File::getSpecialLocation(juce::File::tempDirectory)
              .getChildFile("calyra-panel-" + juce::String(juce::Random::getSystemRandom().nextInt64()));
    UpdatePanel panel { juce::URL("https://files.example.com/velmora-firmwares/newest/newest-firmware.fdt"),
        UpdatePanel::downloadTargetIn(downloads.getFullPathName().toStdString()) };
    std::vector<FirmwareSource> offeredSources;
    int clicks = 0;
};

TEST_F(UpdatePanelTest, StartsWithTheTwoChoicesAndTheInstalledVersion)
{
    panel.setInstalledVersion("1.0.2");

    EXPECT_TRUE(choicesShown());
    EXPECT_FALSE(updateOffered());
    EXPECT_FALSE(shown(UpdatePanel::packageTextBoxId));
    EXPECT_EQ(button(UpdatePanel::browseChoiceId).getButtonText(), "I have the update\nfile ready.");
    EXPECT_EQ(button(UpdatePanel::downloadChoiceId).getButtonText(), "I do not have\nthe files.");
    EXPECT_EQ(dynamic_cast<juce::Label&>(child(UpdatePanel::installedVersionLabelId)).getText(), "1.0.2");
    // Before any package is shown, the info reads as zeros.
    EXPECT_EQ(panel.packageInfo().versionByte1, 0);
    EXPECT_EQ(panel.packageInfo().mcuImageSize, 0u);
}

TEST_F(UpdatePanelTest, TheDownloadChoiceHidesBothChoicesAndAsksForTheDownload)
{
    int downloadRequests = 0;
    panel.onDownloadRequested = [&] { ++downloadRequests; };

    click(UpdatePanel::downloadChoiceId);

    EXPECT_TRUE(choicesHidden());
    EXPECT_EQ(downloadRequests, 1);
}

TEST_F(UpdatePanelTest, ACancelledBrowseShowsBothChoicesAgain)
{
    // The choices are hidden as soon as the click is handled, while the dialog may open later,
    // hence the separate pump for it.
    click(UpdatePanel::browseChoiceId);
    EXPECT_TRUE(choicesHidden());
    ASSERT_TRUE(pumpUntil([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; }))
        << "the file dialog opens";

    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();

    // Cancelling takes effect through a later message, so the choices return only after more
    // pumping.
    EXPECT_TRUE(pumpUntil([this] { return choicesShown(); }));
    EXPECT_TRUE(offeredSources.empty());
    EXPECT_FALSE(updateOffered());
}

TEST_F(UpdatePanelTest, ADownloadedPackageShowsItsTextTheUpdateButtonAndCancel)
{
    const test::PackageBytes package;
    ASSERT_TRUE(downloads.createDirectory());
    const juce::File target = downloads.getChildFile(UpdatePanel::downloadedFileName);
    const auto bytes = package.bytes();
    // The file has to lie at the panel's own target path first, because downloadedFileReady is
    // given no path.
    ASSERT_TRUE(target.replaceWithData(bytes.data(), bytes.size()));
    click(UpdatePanel::downloadChoiceId);

    panel.downloadedFileReady();

    EXPECT_TRUE(choicesHidden());
    EXPECT_TRUE(shown(UpdatePanel::packageTextBoxId));
    EXPECT_EQ(packageText(), "Velmora firmware 1.0.3\n- quieter boost switching\n");
    EXPECT_TRUE(shown(UpdatePanel::updateButtonId));
    EXPECT_EQ(button(UpdatePanel::updateButtonId).getButtonText(), "Update to Firmware 1.0.3");
    EXPECT_TRUE(shown(UpdatePanel::cancelButtonId));
    EXPECT_EQ(button(UpdatePanel::cancelButtonId).getButtonText(), "Cancel");
    EXPECT_EQ(offeredSources, std::vector<FirmwareSource> { downloadedPackage });
    EXPECT_EQ(panel.firmwareSource(), downloadedPackage);
    EXPECT_EQ(panel.packagePath(), std::filesystem::path(target.getFullPathName().toStdString()));
    // The first version byte holds two numbers, one in each half: 0x10 gives 1 and 0. The second
    // byte supplies the 3 of 1.0.3.
    EXPECT_EQ(panel.packageInfo().versionByte1, 0x10);
    EXPECT_EQ(panel.packageInfo().mcuImageSize, 1000u);
    downloads.deleteRecursively();
}

TEST_F(UpdatePanelTest, KeepsALongVersionTextWholeOnTheUpdateButton)
{
    // The largest values both bytes can hold give the longest version text: 0xFF splits into 15
    // and 15, and the second 0xFF stays whole as 255.
    test::PackageBytes package;
    package.versionByte1 = 0xFF;
    package.versionByte2 = 0xFF;
    const test::PackageFile file(package.bytes());

    panel.packageChosen(juce::File(file.path().string()));

    EXPECT_EQ(panel.newVersionText(), "Firmware 15.15.255");
    EXPECT_EQ(button(UpdatePanel::updateButtonId).getButtonText(), "Update to Firmware 15.15.255");
    EXPECT_EQ(panel.firmwareSource(), browsedPackage);
    EXPECT_EQ(panel.packagePath(), file.path());
}

TEST_F(UpdatePanelTest, APackageThatFailsToOpenNeverOffersTheUpdate)
{
    test::PackageBytes wrongSignature;
    wrongSignature.signatureLine = "orbelworks_velmora\n";
    test::PackageBytes truncated;
    truncated.dspFirmware2.resize(5);
    // Keeps the sizes written below instead of deriving them from the blocks. Even the smallest of
    // them, 20, is more than the 5 bytes left in the shortened block, so the file ends too early.
    truncated.sizesFollowBlocks = false;
    truncated.sizes[0] = 1000;
    truncated.sizes[1] = 100;
    truncated.sizes[2] = 30;
    truncated.sizes[3] = 20;

    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        FileFault fault;
    } cases[] = {
        { "wrong signature", wrongSignature.bytes(), FileFault::wrongKind },
        { "blocks shorter than their sizes", truncated.bytes(), FileFault::cutShort },
    };
    for (const auto& c : cases) {
        const test::PackageFile file(c.bytes);
        // Makes sure the file fails for the intended reason before the panel's reaction to it is
        // judged.
        ASSERT_EQ(FirmwarePackage::open(file.path()).outcome().fileFault(), c.fault) << c.name;
        // Hidden by hand, so that seeing the choices afterwards proves the panel brought them
        // back.
        panel.setChoicesVisible(false);

        panel.packageChosen(juce::File(file.path().string()));

        EXPECT_FALSE(updateOffered()) << c.name;
        EXPECT_FALSE(shown(UpdatePanel::packageTextBoxId)) << c.name;
        EXPECT_TRUE(choicesShown()) << c.name << ": the user can pick another file";
        // Holds because no good package was shown before; a failed open leaves the panel's package
        // as it was.
        EXPECT_TRUE(panel.packagePath().empty()) << c.name;
        EXPECT_EQ(panel.packageInfo().mcuImageSize, 0u) << c.name;
    }

    panel.setChoicesVisible(false);
    // This test never creates the folder, so the file cannot exist.
    panel.packageChosen(downloads.getChildFile("missing.fdt"));
    EXPECT_FALSE(updateOffered()) << "a file that cannot be opened";
    EXPECT_TRUE(choicesShown()) << "a file that cannot be opened";
}

TEST_F(UpdatePanelTest, AFailedOpenKeepsTheEarlierPackageToUpdateWith)
{
    const test::PackageFile good(test::PackageBytes().bytes());
    test::PackageBytes otherVersion;
    // The version and the image size both differ from the good package, so a value taken over from
    // the failed one would show: 0x20 instead of 0x10, or 10 instead of 1000.
    otherVersion.versionByte1 = 0x20;
    otherVersion.mcuImage.resize(10);
    std::vector<std::uint8_t> damaged = otherVersion.bytes();
    // Only the last byte is missing, so everything at the start of the file is still readable when
    // the open fails.
    damaged.resize(damaged.size() - 1);
    const test::PackageFile bad(damaged);
    panel.packageChosen(juce::File(good.path().string()));

    panel.packageChosen(juce::File(bad.path().string()));

    EXPECT_EQ(panel.packagePath(), good.path());
    EXPECT_EQ(panel.packageInfo().versionByte1, 0x10);
    EXPECT_EQ(panel.packageInfo().mcuImageSize, 1000u);
}

TEST_F(UpdatePanelTest, ASecondPackageAppendsItsTextAfterTheFirst)
{
    const test::PackageFile first(test::PackageBytes().bytes());
    test::PackageBytes next;
    // The count has to match the number of text lines, so it changes together with them.
    next.countLine = "1\n";
    next.textLines = { "Velmora firmware 1.0.4\n" };
    const test::PackageFile second(next.bytes());

    panel.packageChosen(juce::File(first.path().string()));
    panel.packageChosen(juce::File(second.path().string()));

    EXPECT_EQ(packageText(), "Velmora firmware 1.0.3\n- quieter boost switching\nVelmora firmware 1.0.4\n");
}

// Line by line, a package of many short lines froze the window for minutes:
// its text now goes into the box in one piece, whatever its length.
TEST_F(UpdatePanelTest, APackagesTextGoesIntoItsBoxInOnePiece)
{
    int textChanges = 0;
    dynamic_cast<juce::TextEditor&>(child(UpdatePanel::packageTextBoxId)).onTextChange = [&] { ++textChanges; };
    // Returns how many change notifications one package causes. The text box posts them as
    // messages, so they are pumped before the count is read, and the count restarts for each
    // package.
    const auto changesShowing = [&](int lineCount) {
        test::PackageBytes package;
        package.countLine = std::to_string(lineCount) + "\n";
        package.textLines.assign(static_cast<std::size_t>(lineCount), "-\n");
        const test::PackageFile file(package.bytes());
        textChanges = 0;
        panel.packageChosen(juce::File(file.path().string()));
        test::pumpPostedMessages();
        return textChanges;
    };

    // The one-line package sets the measure, so the test does not depend on how many notifications
    // a single insertion causes.
    const int oneLine = changesShowing(1);
    EXPECT_EQ(changesShowing(50), oneLine);
    // Both packages are in the box, since text is appended: 1 line and 50 lines make 51.
    EXPECT_EQ(packageText(), juce::String::repeatedString("-\n", 51));
}

TEST_F(UpdatePanelTest, TheActionButtonsRaiseTheirCallbacks)
{
    const test::PackageFile file(test::PackageBytes().bytes());
    panel.packageChosen(juce::File(file.path().string()));
    int updates = 0;
    int cancels = 0;
    // Set after the package is shown, because the buttons are offered only then. Each click waits
    // until it is handled, so both counts are final when they are compared.
    panel.onUpdateNow = [&] { ++updates; };
    panel.onCancel = [&] { ++cancels; };

    click(UpdatePanel::updateButtonId);
    click(UpdatePanel::cancelButtonId);

    EXPECT_EQ(updates, 1);
    EXPECT_EQ(cancels, 1);
}

} // namespace
} // namespace calyra
