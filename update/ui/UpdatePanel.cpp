/*
 * Lets the user pick or download a firmware package and then start or cancel the update. Either
 * choice hides both choice buttons, and both routes meet in offerPackage, which records the file
 * and raises onFileReady. The owner answers through showPackage, which makes the offered file the
 * opened one or brings the choices back. Whether the package text box is visible also decides
 * which version box is painted.
 */
#include "update/ui/UpdatePanel.h"

#include "theme/TypefaceTable.h"
#include "update/DownloadProgress.h"
#include "update/ui/Downloader.h"

#include <string>

namespace calyra {

namespace {

const juce::Colour updateButtonColour { 0xFF4169E1 };
const juce::Colour cancelButtonColour { 0xFFD0223F };
const juce::Colour panelColour { 0xFF222222 };
const juce::Colour openedVersionBoxColour { 0xFF808080 };
constexpr float cornerSize = 5.0f;
constexpr int actionButtonHeight = 40;

// The gap leaves room for the installed-version label drawn over it.
const char* const installedLine = "Firmware                   is currently installed in your pedal.";

void setUpButton(juce::TextButton& button, const char* id, bool visible)
{
    button.setComponentID(id);
    button.setVisible(visible);
}

} // namespace

// The folder has to be an absolute path, as juce::File expects.
juce::File UpdatePanel::downloadTargetIn(const std::string& downloadsFolder)
{
    return juce::File(juce::String(downloadsFolder)).getChildFile(downloadedFileName);
}

UpdatePanel::UpdatePanel(const juce::URL& downloadUrl, const juce::File& target)
    : downloadTarget(target)
    , packageDownloader(std::make_unique<Downloader>(downloadUrl))
{
    setUpButton(updateButton, updateButtonId, false);
    updateButton.setColour(juce::TextButton::buttonColourId, updateButtonColour);
    setUpButton(browseChoice, browseChoiceId, true);
    setUpButton(downloadChoice, downloadChoiceId, true);
    setUpButton(cancelButton, cancelButtonId, false);
    cancelButton.setColour(juce::TextButton::buttonColourId, cancelButtonColour);
    // addChildComponent keeps the visibility set above, so the update and cancel buttons stay
    // hidden until a package is shown.
    for (juce::TextButton* button : { &updateButton, &browseChoice, &downloadChoice, &cancelButton }) {
        addChildComponent(*button);
        button->addListener(this);
    }

    installedVersionLabel.setComponentID(installedVersionLabelId);
    installedVersionLabel.setColour(juce::Label::textColourId, juce::Colours::white);
    installedVersionLabel.setFont(fontForWeight(boldWeight, 18.0f));
    installedVersionLabel.setJustificationType(juce::Justification::centred);
    addAndMakeVisible(installedVersionLabel);

    // This label is never added as a child: it only holds the opened version for the update
    // button's caption and newVersionText.
    newVersionLabel.setColour(juce::Label::textColourId, juce::Colours::white);
    newVersionLabel.setFont(juce::Font(18.0f));

    packageTextBox.setComponentID(packageTextBoxId);
    packageTextBox.setMultiLine(true);
    packageTextBox.setReadOnly(true);
    packageTextBox.setColour(juce::TextEditor::textColourId, juce::Colours::white);
    packageTextBox.setFont(fontForWeight(regularWeight, 18.0f));
    addChildComponent(packageTextBox);

    // Both downloader callbacks run on the download's thread, so they only forward to the owner
    // and touch no component.
    packageDownloader->progressCallback
        = [this](juce::URL::DownloadTask*, juce::int64 bytesDownloaded, juce::int64 totalLength) {
              const double fraction = DownloadProgress::fraction(bytesDownloaded, totalLength);
              if (onDownloadProgress)
                  onDownloadProgress(fraction);
              if (onDownloadDiagnostic)
                  onDownloadDiagnostic(DownloadProgress::downloadedLine(fraction));
          };
    packageDownloader->finishedCallback = [this](juce::URL::DownloadTask* task, const Outcome& outcome) {
        // Without a task there are no lengths to report, so the diagnostic lines are skipped, but
        // the owner still gets the outcome.
        if (task != nullptr && onDownloadDiagnostic) {
            onDownloadDiagnostic(DownloadProgress::downloadedLine(
                DownloadProgress::fraction(task->getLengthDownloaded(), task->getTotalLength())));
            onDownloadDiagnostic(DownloadProgress::finishStatusLine(task->isFinished()));
        }
        if (onDownloadFinished)
            onDownloadFinished(outcome);
    };
}

// Defined here because UpdatePanel.h only declares Downloader, and unique_ptr needs the complete
// type to delete it.
UpdatePanel::~UpdatePanel() = default;

void UpdatePanel::setInstalledVersion(const juce::String& versionText)
{
    installedVersionLabel.setText(versionText, juce::dontSendNotification);
}

void UpdatePanel::setChoicesVisible(bool visible)
{
    browseChoice.setVisible(visible);
    downloadChoice.setVisible(visible);
}

void UpdatePanel::showPackage(const Expected<PackageHeader>& opened)
{
    // A click has hidden the choices by now, so a failure must show them again. The info and
    // opened path are left as they were.
    if (!opened.succeeded()) {
        hideUpdateActions();
        setChoicesVisible(true);
        return;
    }
    info.adoptPackage(opened->info);
    // Offered becomes opened only after success, so packagePath and firmwareSource keep naming the
    // package behind the update button while another file is being tried. The call must therefore
    // answer the latest offer.
    openedPackage = offeredPackage;
    openedSource = offeredSource;
    newVersionLabel.setText(opened->versionText, juce::dontSendNotification);
    appendPackageText(opened.value());

    setChoicesVisible(false);
    packageTextBox.setVisible(true);
    // A version text of "1.4.2" gives "Update to 1.4.2".
    updateButton.setButtonText("Update to " + newVersionLabel.getText());
    updateButton.setVisible(true);
    cancelButton.setVisible(true);
    // paint and paintOverChildren depend on the text box's visibility, and their boxes reach
    // beyond the children that changed, so the whole panel is redrawn.
    repaint();
}

void UpdatePanel::hideUpdateActions()
{
    packageTextBox.setVisible(false);
    updateButton.setVisible(false);
    cancelButton.setVisible(false);
    repaint();
}

void UpdatePanel::packageChosen(const juce::File& package)
{
    // browseForPackage hid the choices, so a cancelled dialog has to restore them or the user
    // would have nothing to click.
    if (package == juce::File()) {
        setChoicesVisible(true);
        return;
    }
    offerPackage(package.getFullPathName().toStdString(), browsedPackage);
}

void UpdatePanel::downloadedFileReady()
{
    offerPackage(downloadTarget.getFullPathName().toStdString(), downloadedPackage);
}

void UpdatePanel::startDownload()
{
    packageDownloader->start(downloadTarget);
}

void UpdatePanel::paint(juce::Graphics& g)
{
    const auto width = static_cast<float>(getWidth());
    g.setColour(panelColour);
    g.fillRoundedRectangle(10.0f, 10.0f, width - 20.0f, static_cast<float>(getHeight()) - 20.0f, cornerSize);

    g.setColour(juce::Colours::white);
    g.setFont(fontForWeight(lightWeight, 19.0f));
    g.drawText("OR", 52, 167, 659, 30, juce::Justification::centred);

    if (packageTextBox.isVisible()) {
        g.setColour(openedVersionBoxColour);
        g.fillRoundedRectangle(441.0f, 62.5f, 50.0f, 20.0f, cornerSize);
    } else {
        // This box lies behind the installed-version label, whose bounds in resized are nearly the
        // same, so the two must be moved together.
        g.setColour(findColour(juce::TextButton::buttonOnColourId));
        g.fillRoundedRectangle(276.0f, 17.5f, 50.0f, 20.0f, cornerSize);
    }

    g.setColour(juce::Colours::white);
    g.setFont(fontForWeight(regularWeight, 18.0f));
    g.drawText(installedLine, 0, 0, getWidth(), 55, juce::Justification::centred);
}

void UpdatePanel::paintOverChildren(juce::Graphics& g)
{
    if (!packageTextBox.isVisible())
        return;
    g.setColour(findColour(juce::TextButton::buttonOnColourId));
    g.fillRoundedRectangle(669.0f, 390.0f, 129.0f, 20.0f, cornerSize);
}

void UpdatePanel::resized()
{
    packageTextBox.setBounds(18, 49, 725, 243);
    installedVersionLabel.setBounds(275, 17, 50, 20);
    updateButton.setBounds(123, 300, 506, actionButtonHeight);
    cancelButton.setBounds(660, 300, 85, actionButtonHeight);
    // Replaces the width of 85 set above with one that suits the caption; the left edge stays at
    // 660.
    cancelButton.changeWidthToFitText(actionButtonHeight);
    // The 400 is two buttons of 150 with a gap of 100. A panel 763 wide puts them at 181 and 431.
    const int choicesLeft = (getWidth() - 400) / 2;
    browseChoice.setBounds(choicesLeft, 105, 150, 150);
    downloadChoice.setBounds(choicesLeft + 250, 105, 150, 150);
}

void UpdatePanel::buttonClicked(juce::Button* button)
{
    if (button == &browseChoice)
        browseForPackage();
    else if (button == &downloadChoice)
        requestDownload();
    else if (button == &updateButton && onUpdateNow)
        onUpdateNow();
    else if (button == &cancelButton && onCancel)
        onCancel();
}

void UpdatePanel::browseForPackage()
{
    // Hidden before the dialog opens, so a second click cannot launch another one; packageChosen
    // decides what is shown next.
    setChoicesVisible(false);
    // launchAsync returns at once, so the chooser is kept in a member to outlive this call until
    // the dialog answers.
    fileChooser = std::make_unique<juce::FileChooser>("Browse Firmware File (.fdt)", juce::File(), "*.fdt");
    fileChooser->launchAsync(juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
        [this](const juce::FileChooser& chooser) { packageChosen(chooser.getResult()); });
}

void UpdatePanel::requestDownload()
{
    setChoicesVisible(false);
    if (onDownloadRequested)
        onDownloadRequested();
}

void UpdatePanel::offerPackage(const std::filesystem::path& package, FirmwareSource source)
{
    // Recorded before the callback, because the owner may call showPackage from within
    // onFileReady, and that reads both fields.
    offeredPackage = package;
    offeredSource = source;
    if (onFileReady)
        onFileReady(package, source);
}

// The text is built whole and set once: inserted line by line, a package of
// many short lines froze the window for minutes.
void UpdatePanel::appendPackageText(const PackageHeader& opened)
{
    std::string text;
    // Lines are joined without a separator, so each has to carry its own line break.
    for (const std::string& line : opened.textLines)
        text += line;
    if (text.empty())
        return;
    // The byte count is passed because fromUTF8 would otherwise read up to a terminating null.
    packageTextBox.setText(
        packageTextBox.getText() + juce::String::fromUTF8(text.data(), static_cast<int>(text.size())));
    packageTextBox.moveCaretToEnd();
}

} // namespace calyra
