#include "app/MainComponent.h"

#include "flows/AppSettings.h"
#include "app/AppTexts.h"
#include "flows/BackupFlow.h"
#include "update/ui/Calyra_updatePanel.h"
#include "flows/FactoryResetFlow.h"
#include "update/LibraryFiles.h"
#include "flows/LibraryUpdateFlow.h"
#include "flows/LocalPresetList.h"
#include "flows/RestoreFlow.h"
#include "device/PedalProtocol.h"
#include "flows/RebootWaits.h"
#include "theme/TypefaceTable.h"
#include "app/WindowHeader.h"

#include <algorithm>

namespace {

using calyra::messageBoxTitle;
using Prefix = calyra::StatusLog::Prefix;
using Trigger = calyra::ConnectionFlow::Trigger;

const juce::Colour startUpdateColour { 0xFF4169E1 };
const juce::Colour statusLogTextColour { 0xFFF8F8FF };
const juce::Colour rebootBubbleBackground { 0xFF121212 };
constexpr float statusLogFontHeight = 16.0f;
constexpr float rebootTextHeight = 18.0f;
constexpr float footerFontHeight = 17.0f;

const juce::Rectangle<int> statusLogBounds { 11, 295, 549, 50 };
const juce::Point<int> firstButtonPosition { 600, 295 };
constexpr int buttonHeightPx = 28;
constexpr int startUpdateWidthPx = 200;
constexpr int startUpdateHeightPx = 30;
constexpr int startUpdateTopPx = 150;
// Where the reboot bubble points: the band of the status log and buttons.
const juce::Rectangle<int> rebootBubbleTarget { 180, 270, 390, 50 };
constexpr int workerStopTimeoutMs = 5000;
constexpr const char* downloadingText = "Downloading firmware file...";
constexpr int confirmationWidthPx = 350;
constexpr int confirmationHeightPx = 200;

enum MenuItem : int { aboutItem = 1, backupItem = 8, restoreItem = 9, quitItem = 13 };

juce::MessageBoxOptions okBox(const juce::String& title, const juce::String& message)
{
    return juce::MessageBoxOptions()
        .withIconType(juce::MessageBoxIconType::NoIcon)
        .withTitle(title)
        .withMessage(message)
        .withButton("OK");
}

juce::String aboutMessage()
{
    using namespace calyra::appTexts;
    return "Orbelworks - Velmora Firmware Updater for Windows\nVersion " + versionText + "\n" + makerNotice
        + "\n\nSupported Windows version:  XP, Vista, 7, 8.x, 10, and 11.\nCompatibility with older or newer versions\n"
          "has not been verified."
        + "\n\nSupport: " + juce::String(calyra::AppSettings::supportEmail()) + "\n" + webSiteLine;
}

} // namespace

MainComponent::MainComponent(Services services)
    : juce::Thread("prog_Thread")
    , folders(std::move(services.folders))
    , session(calyra::PedalSession::Services { services.transport, services.diagnostics, *this, services.clock })
    , presetEdits(session.pedal(), session.log(), calyra::AppSettings::supportEmail())
{
    theme.setTextEditorShape(calyra::Quarto_port_theme::TextEditorShape::rounded);
    juce::LookAndFeel::setDefaultLookAndFeel(&theme);
    folders.createPresetFolders();
    buildControls();
    setUpdatePanel(std::make_unique<calyra::Calyra_updatePanel>(juce::URL(calyra::AppSettings::firmwareUrl()),
        calyra::Calyra_updatePanel::downloadTargetIn(folders.downloadsFolder())));
    session.log().stamp();
    connectWithLocalPresets();
    setSize(widthPx, heightPx);
}

MainComponent::~MainComponent()
{
    stopThread(workerStopTimeoutMs);
    stopTimer();
    progressWindow.reset();
    confirmationWindow.reset();
    aboutWindow.reset();
    rebootBubble.setLookAndFeel(nullptr);
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}

void MainComponent::buildControls()
{
    statusLog.setMultiLine(true, true);
    statusLog.setReadOnly(true);
    statusLog.setColour(juce::TextEditor::textColourId, statusLogTextColour);
    statusLog.setFont(calyra::fontForWeight(calyra::regularWeight, statusLogFontHeight));
    statusLog.setJustification(juce::Justification::topLeft);

    for (juce::Button* button : { static_cast<juce::Button*>(&connectButton), static_cast<juce::Button*>(&menuButton),
             static_cast<juce::Button*>(&startUpdateButton), static_cast<juce::Button*>(&quitButton) })
        button->addListener(this);
    startUpdateButton.setColour(juce::TextButton::buttonColourId, startUpdateColour);

    rebootBubble.setLookAndFeel(&bubbleTheme);
    rebootBubble.setColour(juce::BubbleComponent::backgroundColourId, rebootBubbleBackground);
    rebootBubbleText.append("Pedal rebooting...", calyra::fontForWeight(calyra::regularWeight, rebootTextHeight),
        juce::Colours::white);

    addAndMakeVisible(statusLog);
    addAndMakeVisible(connectButton);
    addAndMakeVisible(menuButton);
    addAndMakeVisible(startUpdateButton);
    addAndMakeVisible(rebootBubble);
    addChildComponent(usbLink);
}

// Connecting --------------------------------------------------------------

void MainComponent::connect()
{
    runConnection(Trigger::button);
    repaint();
}

void MainComponent::connectWithLocalPresets()
{
    session.pedal().link.printFormatted("bootModeFlag: %x\n", session.expectedBootMode());
    const juce::MessageManagerLock lock;
    repaint();
    runConnection(Trigger::automatic);
    loadLocalPresetList();
    repaint();
}

void MainComponent::runConnection(Trigger trigger)
{
    const calyra::ConnectionOutcome outcome = session.connect(trigger);
    if (outcome.kind == calyra::ConnectionOutcome::Kind::bootloader)
        showBootloaderFace(outcome.info);
}

juce::String MainComponent::installedFirmwareVersion() const
{
    return juce::String(session.identity().versionText());
}

void MainComponent::showBootloaderFace(const calyra::DeviceInfo& info)
{
    localPresetBox.setVisible(false);
    rebootBubble.setVisible(true);
    if (updatePanel == nullptr)
        return;
    updatePanel->setInstalledVersion(info.versionText());
    updatePanel->setEnabled(true);
    updatePanel->setBounds(getLocalBounds());
    updatePanel->setVisible(true);
    updatePanel->toFront(false);
}

void MainComponent::hideUpdatePanel()
{
    if (updatePanel == nullptr)
        return;
    updatePanel->hideUpdateActions();
    updatePanel->setVisible(false);
}

void MainComponent::setUpdatePanel(std::unique_ptr<calyra::FirmwareUpdatePanel> panel)
{
    if (updatePanel != nullptr)
        removeChildComponent(updatePanel.get());
    updatePanel = std::move(panel);
    if (updatePanel == nullptr)
        return;
    addChildComponent(*updatePanel);
    updatePanel->setBounds(getLocalBounds());
    wireUpdatePanel();
}

void MainComponent::wireUpdatePanel()
{
    updatePanel->onFileReady = [this](const std::filesystem::path& package, calyra::FirmwareSource source) {
        openPackage(package, source);
    };
    updatePanel->onDownloadRequested = [this] { startDownload(); };
    updatePanel->onDownloadProgress = [this](double fraction) {
        session.pedal().link.setStatus(fraction, downloadingText);
    };
    updatePanel->onDownloadFinished = [this](bool succeeded, const std::string& failureReason) {
        downloadFinished(succeeded, failureReason);
    };
    updatePanel->onUpdateNow = [this] {
        showProgressWindow("Firmware Update");
        startJob(firmwareUpdateJob);
    };
    updatePanel->onCancel = [this] {
        hideUpdatePanel();
        startJob(cancelUpdateJob);
    };
}

void MainComponent::openPackage(const std::filesystem::path& package, calyra::FirmwareSource source)
{
    const calyra::PackageOpenResult opened = session.openPackage(package, source);
    if (updatePanel != nullptr)
        updatePanel->showPackage(opened);
}

void MainComponent::startDownload()
{
    session.pedal().link.setStatus(usbLink.statusValue(), downloadingText);
    showProgressWindow("Firmware Download");
    startJob(downloadStartJob);
}

// The download's own thread ends the download: a finished one goes on to
// open the package; a failed one is told as it is, and the choices come back.
void MainComponent::downloadFinished(bool succeeded, const std::string& failureReason)
{
    if (succeeded) {
        session.pedal().link.setStatus(1.0, downloadingText);
        finishJob(firmwareDownloaded);
        return;
    }
    showMessage(messageBoxTitle, "The firmware file could not be downloaded: " + failureReason);
    session.pedal().link.setStatus(1.0, "Download error.");
    offerProgressWindowClose();
    onMessageThread([this] {
        if (updatePanel != nullptr)
            updatePanel->setChoicesVisible(true);
    });
    finishJob(noCompletion);
}

void MainComponent::loadLocalPresetList()
{
    // Each reconnection reads the list again from the start, so entries
    // never pile up.
    localPresetBox.clear(juce::dontSendNotification);
    localPresetNames.clear();
    const calyra::LocalPresetEntries entries = calyra::LocalPresetList::load(folders.localPresetListFile());
    for (const std::string& skipped : entries.skipped)
        session.log().logNow(Prefix::tight, "> Local preset list: " + skipped + ", skipped.");
    for (const std::string& name : entries.names)
        localPresetBox.addItem(juce::String(name), localPresetBox.getNumItems() + 1);
    localPresetFiles = entries.fileCount;
    for (int item = 0; item < localPresetBox.getNumItems(); ++item)
        localPresetNames.add(localPresetBox.getItemText(item));
    repaint();
}

// Single-preset operations ------------------------------------------------

void MainComponent::readSelectedPreset()
{
    calyra::PresetTitles& presetTitles = session.presetTitles();
    const int preset = presetTitles.selectedIndex();
    if (presetEdits.readSelectedPreset(preset, onePreset)) {
        // The editors show what the pedal holds, as the log line promises.
        currentRecord = calyra::PresetRecord(onePreset.data());
        presetTitles.showTitle(preset, onePreset.data() + calyra::PresetImageLayout::onePresetTitleOffset);
        localPresetBox.setSelectedId(0, juce::dontSendNotification);
    }
    repaint();
}

void MainComponent::readSaveSwapDestination(int destination)
{
    calyra::PresetTitles& presetTitles = session.presetTitles();
    presetTitles.selectPreset(destination);
    presetEdits.readSaveSwapDestination(destination, onePreset);
    presetTitles.showTitle(destination, onePreset.data() + calyra::PresetImageLayout::onePresetTitleOffset);
    presetListViewPositionY = calyra::PresetEditFlow::pageViewY(destination);
}

void MainComponent::writeCurrentPreset()
{
    const calyra::PresetTitles& presetTitles = session.presetTitles();
    presetEdits.writeCurrentPreset(presetTitles.selectedIndex(), currentRecord, presetTitles.currentTitle());
    repaint();
}

void MainComponent::acknowledgeParameterChange()
{
    // The preset list lives in this component: it takes edits while the window does.
    presetEdits.acknowledgeParameterChange(isEnabled());
    repaint();
}

// Status log and message boxes --------------------------------------------

// The worker's jobs report through the same calls: what they tell the user
// reaches the window on the message thread, in order.
void MainComponent::onMessageThread(std::function<void()> action)
{
    if (juce::MessageManager::getInstance()->isThisTheMessageThread()) {
        action();
        return;
    }
    juce::MessageManager::callAsync([safeThis = juce::Component::SafePointer<MainComponent>(this), action] {
        if (safeThis != nullptr)
            action();
    });
}

void MainComponent::appendLog(const std::string& line)
{
    onMessageThread([this, line] {
        statusLog.setText(statusLog.getText() + juce::String(line), true);
        statusLog.setCaretPosition(statusLog.getText().length());
    });
}

void MainComponent::showInformation(const std::string& message)
{
    onMessageThread([message] { juce::AlertWindow::showAsync(okBox("Information", juce::String(message)), nullptr); });
}

void MainComponent::showMessage(const std::string& title, const std::string& message)
{
    onMessageThread([title, message] {
        juce::AlertWindow::showAsync(okBox(juce::String(title), juce::String(message)), nullptr);
    });
}

// Window ------------------------------------------------------------------

void MainComponent::paint(juce::Graphics& g)
{
    calyra::WindowHeader::paint(g, serialNumber(), findColour(juce::TextButton::buttonColourId));
    g.setColour(juce::Colours::white);
    g.setFont(calyra::fontForWeight(calyra::regularWeight, footerFontHeight));
    g.drawText(calyra::appTexts::makerNotice, footerBox(), juce::Justification::centredLeft, true);
}

juce::Rectangle<int> MainComponent::footerBox() const
{
    const int buttonsWidth = connectButton.getWidth() + menuButton.getWidth() + quitButton.getWidth();
    return { connectButton.getX() - 30, connectButton.getBottom() - 5, buttonsWidth + 20, 36 };
}

void MainComponent::resized()
{
    const int width = getWidth();
    startUpdateButton.setBounds((width - startUpdateWidthPx) / 2, startUpdateTopPx, startUpdateWidthPx,
        startUpdateHeightPx);
    statusLog.setBounds(statusLogBounds);

    int buttonX = firstButtonPosition.x;
    for (juce::TextButton* button : { &connectButton, &menuButton, &quitButton }) {
        button->setTopLeftPosition(buttonX, firstButtonPosition.y);
        button->changeWidthToFitText(buttonHeightPx);
        buttonX += button->getWidth();
    }
    usbLink.setBounds(0, 0, Calyra_USB_controller::widthPx, Calyra_USB_controller::heightPx);
    if (updatePanel != nullptr)
        updatePanel->setBounds(getLocalBounds());
    // The preset, editor and settings panels are laid out here when they join the window.
    setSize(widthPx, heightPx);
}

void MainComponent::buttonClicked(juce::Button* button)
{
    if (button == &connectButton)
        connect();
    else if (button == &menuButton)
        showMenu();
    else if (button == &startUpdateButton)
        startFirmwareUpdate();
    else if (button == &quitButton)
        juce::JUCEApplicationBase::quit();
    else if (button == &aboutPrompt.okButton() && aboutWindow != nullptr) {
        aboutWindow->exitModalState(0);
        aboutWindow->setVisible(false);
    }
}

void MainComponent::startFirmwareUpdate()
{
    startJob(bootloaderRequestJob);
}

void MainComponent::showMenu()
{
    menu = juce::PopupMenu();
    menu.addItem(aboutItem, ">About");
    menu.addItem(backupItem, ">Backup");
    menu.addItem(restoreItem, ">Restore");
    menu.addItem(quitItem, ">Quit");
    menu.showMenuAsync(juce::PopupMenu::Options(),
        [safeThis = juce::Component::SafePointer<MainComponent>(this)](int itemId) {
            if (safeThis != nullptr)
                safeThis->menuItemChosen(itemId);
        });
}

void MainComponent::menuItemChosen(int itemId)
{
    switch (itemId) {
    case aboutItem:
        showAboutBox();
        break;
    case backupItem:
        backupPresets();
        break;
    case restoreItem:
        restorePresets();
        break;
    case quitItem:
        juce::JUCEApplicationBase::quit();
        break;
    default:
        break;
    }
}

void MainComponent::confirm(const juce::String& text, std::function<void()> onConfirmed)
{
    confirmationWindow = std::make_unique<juce::AlertWindow>("Calyra", text, juce::MessageBoxIconType::NoIcon, this);
    confirmationWindow->addButton("OK", 1);
    confirmationWindow->addButton("Cancel", 0);
    confirmationWindow->setSize(confirmationWidthPx, confirmationHeightPx);
    confirmationWindow->setCentrePosition(getLocalBounds().getCentre());
    confirmationWindow->enterModalState(true,
        juce::ModalCallbackFunction::create([safeThis = juce::Component::SafePointer<MainComponent>(this),
                                                onConfirmed = std::move(onConfirmed)](int result) {
            if (safeThis != nullptr)
                safeThis->confirmationWindow->setVisible(false);
            if (safeThis != nullptr && result == 1)
                onConfirmed();
        }),
        false);
}

void MainComponent::backupPresets()
{
    confirm("Proceed to create a backup\nfor the presets stored in your pedal?",
        [this] { calyra::BackupFlow(session.pedal(), session.log()).run(folders.presetFolder()); });
}

void MainComponent::restorePresets()
{
    setCompletion(noCompletion);
    session.log().stamp();
    confirm("Browse backup files\nfor restoring presets?", [this] {
        backupChooser = std::make_unique<juce::FileChooser>("Browse backup file (.bkp)", juce::File(), "*.bkp");
        backupChooser->launchAsync(juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
            [safeThis = juce::Component::SafePointer<MainComponent>(this)](const juce::FileChooser& chooser) {
                if (safeThis != nullptr && chooser.getResult() != juce::File())
                    safeThis->restoreFrom(chooser.getResult().getFullPathName().toStdString());
            });
    });
}

void MainComponent::restoreFrom(const std::filesystem::path& backupFile)
{
    restoreFile = backupFile;
    showProgressWindow("Restore");
    startJob(restoreJob);
}

void MainComponent::showAboutBox()
{
    aboutWindow = std::make_unique<juce::AlertWindow>("About", aboutMessage(), juce::MessageBoxIconType::NoIcon);
    aboutWindow->addCustomComponent(&aboutPrompt);
    aboutWindow->setTopLeftPosition(0, 0);
    aboutWindow->enterModalState(true, nullptr, false);
}

// Worker ------------------------------------------------------------------

void MainComponent::startJob(int code)
{
    jobCode = code;
    startThread();
    startTimer(completionPollMs);
}

void MainComponent::finishJob(int code)
{
    completionCode = code;
    jobCode = noJob;
    signalThreadShouldExit();
}

void MainComponent::setCompletion(int code)
{
    stopTimer();
    completionCode = code;
}

void MainComponent::run()
{
    switch (jobCode.load()) {
    case factoryResetJob:
        factoryResetJobRun();
        break;
    case libraryUpdateJob:
        libraryUpdateJobRun();
        break;
    case restoreJob:
        restoreJobRun();
        break;
    case bootloaderRequestJob:
        requestBootloader();
        break;
    case downloadStartJob:
        if (updatePanel != nullptr)
            updatePanel->startDownload();
        break;
    case firmwareUpdateJob:
        firmwareUpdateJobRun();
        break;
    case cancelUpdateJob:
        cancelUpdateJobRun();
        break;
    default:
        break;
    }
}

// Each job reports before it finishes: a finished job no longer gets the
// message-manager lock that the status bar takes.
void MainComponent::requestBootloader()
{
    finishJob(session.requestBootloader().succeeded() ? bootloaderRequested : bootloaderRequestNotSent);
}

void MainComponent::restoreJobRun()
{
    if (calyra::RestoreFlow(session.pedal(), session.log()).run(restoreFile) == calyra::RestoreFlow::Outcome::completed) {
        finishJob(restoreFinished);
        return;
    }
    offerProgressWindowClose();
    finishJob(noCompletion);
}

void MainComponent::libraryUpdateJobRun()
{
    if (calyra::LibraryUpdateFlow(session.pedal(), session.log()).run(calyra::LibraryFiles::defaultFolder()).succeeded()) {
        finishJob(libraryUpdated);
        return;
    }
    offerProgressWindowClose();
    finishJob(noCompletion);
}

void MainComponent::factoryResetJobRun()
{
    const auto outcome = calyra::FactoryResetFlow(session.pedal(), session.log()).run(calyra::LibraryFiles::defaultFolder());
    if (outcome == calyra::FactoryResetFlow::Outcome::completed) {
        finishJob(factoryResetDone);
        return;
    }
    offerProgressWindowClose();
    finishJob(noCompletion);
}

void MainComponent::firmwareUpdateJobRun()
{
    if (session.updateFirmware().succeeded()) {
        finishJob(firmwareUpdated);
        return;
    }
    offerProgressWindowClose();
    finishJob(noCompletion);
}

void MainComponent::cancelUpdateJobRun()
{
    session.cancelUpdate();
    finishJob(updateCancelled);
}

void MainComponent::offerProgressWindowClose()
{
    juce::MessageManager::callAsync([safeThis = juce::Component::SafePointer<MainComponent>(this)] {
        if (safeThis == nullptr || safeThis->progressWindow == nullptr)
            return;
        juce::AlertWindow& window = *safeThis->progressWindow;
        window.addButton("Close", 0);
        juce::ModalComponentManager::getInstance()->attachCallback(&window,
            juce::ModalCallbackFunction::create([safeWindow = juce::Component::SafePointer<juce::AlertWindow>(&window)](int) {
                if (safeWindow != nullptr)
                    safeWindow->setVisible(false);
            }));
    });
}

// Completion timer ----------------------------------------------------------

void MainComponent::showRebootBubble(int durationMs)
{
    rebootBubble.showAt(rebootBubbleTarget, rebootBubbleText, durationMs, false, false);
    startTimer(durationMs);
}

void MainComponent::showProgressWindow(const juce::String& title)
{
    auto window = std::make_unique<juce::AlertWindow>(title, juce::String(), juce::MessageBoxIconType::NoIcon);
    window->addCustomComponent(&usbLink);
    window->setTopLeftPosition(0, 0);
    progressWindow = std::move(window);
    progressWindow->enterModalState(true, nullptr, false);
}

void MainComponent::closeProgressWindow()
{
    if (progressWindow == nullptr)
        return;
    progressWindow->exitModalState(0);
    progressWindow->setVisible(false);
}

void MainComponent::timerCallback()
{
    switch (completionCode.load()) {
    case libraryUpdated:
        setCompletion(noCompletion);
        closeProgressWindow();
        showMessage(messageBoxTitle, "Library update complete.");
        break;
    case restoreFinished:
        setCompletion(noCompletion);
        closeProgressWindow();
        session.log().logNow(Prefix::spaced, "Restore completed.");
        break;
    case bootloaderRequested:
        setCompletion(bootloaderRestarted);
        showRebootBubble(session.restartWaitMs());
        break;
    case bootloaderRestarted:
        setCompletion(noCompletion);
        session.restartWaitOver();
        if (updatePanel != nullptr)
            updatePanel->setChoicesVisible(true);
        connectWithLocalPresets();
        break;
    case firmwareUpdated:
        setCompletion(firmwareRestarted);
        session.log().logNow(Prefix::spaced, "Firmware update completed.");
        showRebootBubble(session.restartWaitMs());
        break;
    case firmwareRestarted:
        setCompletion(noCompletion);
        closeProgressWindow();
        showMessage(messageBoxTitle, "Firmware update completed.");
        reconnectAfterUpdate();
        break;
    case factoryResetDone:
        setCompletion(factoryResetRestarted);
        showRebootBubble(calyra::factoryResetRestartWaitMs);
        closeProgressWindow();
        break;
    case factoryResetRestarted:
        setCompletion(noCompletion);
        showMessage(messageBoxTitle, "Factory reset completed.");
        connectWithLocalPresets();
        break;
    case firmwareDownloaded:
        setCompletion(noCompletion);
        closeProgressWindow();
        showMessage(messageBoxTitle, "Firmware file downloaded to the Downloads folder.");
        if (updatePanel != nullptr) {
            updatePanel->setChoicesVisible(false);
            updatePanel->downloadedFileReady();
        }
        break;
    case updateCancelled:
        setCompletion(cancelRestarted);
        showRebootBubble(session.restartWaitMs());
        break;
    case cancelRestarted:
        setCompletion(noCompletion);
        session.restartWaitOver();
        hideUpdatePanel();
        connectWithLocalPresets();
        break;
    default:
        break;
    }
}

void MainComponent::reconnectAfterUpdate()
{
    session.restartWaitOver();
    hideUpdatePanel();
    localPresetBox.setVisible(true);
    connectWithLocalPresets();
}
