/*
 * Joins the pedal session to the window's two faces. Connections asked for here, by a button, a
 * plug event or the start-up, go through runConnection, which settles the pedal first and then
 * records the outcome in pedalPresetsRead and shownPedalLeft. The header, the plug handling and an
 * editor built later read those flags. The editor stays null until first needed; reconnecting by
 * hand, quitting and leaving its face are handed to its wiring as callbacks, to run once edits are
 * safe. Layout depends on editorFaceShown alone, which also fixes the window's size.
 */
#include "app/MainComponent.h"

#include "app/AppTexts.h"
#include "app/EditorLayout.h"
#include "app/WindowHeader.h"
#include "product/AppSettings.h"
#include "theme/TypefaceTable.h"
#include "update/ui/UpdatePanel.h"
#include "window/ui/KeyboardFocusReturn.h"

#include <algorithm>
#include <filesystem>

namespace calyra {

namespace {

using Trigger = calyra::ConnectionFlow::Trigger;

const juce::Colour startUpdateColour { 0xFF4169E1 };
const juce::Colour statusLogTextColour { 0xFFF8F8FF };
constexpr float statusLogFontHeight = 16.0f;
constexpr float footerFontHeight = 17.0f;
constexpr int footerGapPx = 4;

const juce::Rectangle<int> statusLogBounds { 11, 295, 549, 50 };
const juce::Point<int> firstButtonPosition { 600, 295 };
constexpr int buttonHeightPx = 28;
constexpr int startUpdateWidthPx = 200;
constexpr int startUpdateHeightPx = 30;
constexpr int startUpdateTopPx = 150;

// These ids come back to menuItemChosen from the popup. None may be 0, which JUCE reports when the
// menu is dismissed without a choice; that value lands in the default branch there.
enum MenuItem : int {
    aboutItem = 1,
    editorFaceItem = 2,
    updaterFaceItem = 3,
    backupItem = 8,
    restoreItem = 9,
    historyItem = 10,
    quitItem = 13
};

} // namespace

MainComponent::MainComponent(Services services)
    : folders(std::move(services.folders))
    , diagnostics(services.diagnostics)
    , session(
          calyra::PedalSession::Services { services.transport, services.diagnostics, windowReporter, services.clock })
    , jobWorker(JobWorker::Parts { session, windowReporter, progress, rebootBubble, updatePanelController,
          [this] { connectAutomatically(); }, folders, questions })
    , updatePanelController(
          UpdatePanelController::Parts { *this, session, linkBar, progress, windowReporter, jobWorker, questions })
    , presetFileActions(*this, session, jobWorker, progress, questions, folders.presetFolder())
{
    theme.setTextEditorShape(calyra::WindowTheme::TextEditorShape::rounded);
    juce::LookAndFeel::setDefaultLookAndFeel(&theme);
    folders.createPresetFolders();
    buildControls();
    // The panel must be in place before the first connection below: a pedal found in its
    // bootloader makes runConnection call cover on this controller at once.
    updatePanelController.setPanel(std::make_unique<calyra::UpdatePanel>(juce::URL(calyra::AppSettings::firmwareUrl()),
        calyra::UpdatePanel::downloadTargetIn(folders.downloadsFolder())));
    session.log().stamp();
    connectAutomatically();
    // Sizing comes last because it triggers resized, which lays out the controls and the update
    // panel made above.
    setSize(widthPx, heightPx);
}

MainComponent::~MainComponent()
{
    // The worker may be running a job over the parts below: it ends first.
    jobWorker.stopThread(5000);
    // The worker can be busy by its timer as well as by its thread, as plugState shows, so both
    // are stopped before the members go.
    jobWorker.stopTimer();
    // The history window reads the session this component owns.
    delete historyWindow.getComponent();
    // The theme is a member of this component, so JUCE must stop using it as the default before it
    // is destroyed.
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}

void MainComponent::buildControls()
{
    statusLog.setComponentID("statusLog");
    statusLog.setMultiLine(true, true);
    statusLog.setReadOnly(true);
    statusLog.setColour(juce::TextEditor::textColourId, statusLogTextColour);
    statusLog.setFont(calyra::fontForWeight(calyra::regularWeight, statusLogFontHeight));
    statusLog.setJustification(juce::Justification::topLeft);

    connectButton.setComponentID("connectButton");
    menuButton.setComponentID("menuButton");
    startUpdateButton.setComponentID("startUpdateButton");
    quitButton.setComponentID("quitButton");
    // One listener serves all four buttons, and buttonClicked tells them apart by address. A
    // button added here needs its own branch there, or its clicks do nothing.
    for (juce::Button* button : { static_cast<juce::Button*>(&connectButton), static_cast<juce::Button*>(&menuButton),
             static_cast<juce::Button*>(&startUpdateButton), static_cast<juce::Button*>(&quitButton) })
        button->addListener(this);
    startUpdateButton.setColour(juce::TextButton::buttonColourId, startUpdateColour);
    connectButton.setTooltip("Connect to the pedal again and read its presets");
    menuButton.setTooltip("About, backup and restore, the history, the editor or the firmware updater, and Quit");

    addAndMakeVisible(statusLog);
    addAndMakeVisible(connectButton);
    addAndMakeVisible(menuButton);
    addAndMakeVisible(startUpdateButton);
    addAndMakeVisible(rebootBubble);
    addChildComponent(linkBar);
}

calyra::EditorView& MainComponent::editorView()
{
    // Building happens once; later calls return the same view. Code that only wants to know
    // whether there are edits tests the pointer instead, so as not to build an editor for the
    // answer.
    if (editor == nullptr)
        buildEditorView();
    return *editor;
}

// Makes the view as a hidden child; showEditorFace is what makes it visible. It must run only
// while the pointer is null, as editorView ensures, since a second run would replace the view and
// lose its edits.
void MainComponent::buildEditorView()
{
    editor = std::make_unique<calyra::EditorView>(
        calyra::EditorView::Services { session, folders, diagnostics, calyra::AppSettings::supportEmail() });
    // Behind the window's own controls, which stay usable on both faces.
    addChildComponent(*editor, 0);
    calyra::WindowTheme::outlineKeyboardFocus(*this);
    // While the configuration panel is open, the log, Connect and Menu are disabled. Quit is left
    // out of the list and stays usable.
    editor->onConfigPanelShown = [this](bool panelOpen) {
        for (juce::Component* control : { static_cast<juce::Component*>(&statusLog),
                 static_cast<juce::Component*>(&connectButton), static_cast<juce::Component*>(&menuButton) })
            control->setEnabled(!panelOpen);
    };
    editor->setBounds(0, 0, calyra::EditorLayout::widthPx, calyra::EditorLayout::heightPx);
    // The connection may have read the presets before this view existed, so they are fetched from
    // the session now. Without this the editor would get them only at the next connection.
    if (pedalPresetsRead)
        editor->showPedalPresets(session.presetsRead(), session.firstPresetRead());
}

// Connecting --------------------------------------------------------------

void MainComponent::connect()
{
    // A connection shows the pedal's presets again: unwritten edits are asked about first.
    const auto reconnect = [this] {
        // Passing true brings the choice of pedal up again even if one is already chosen, so the
        // button is also the way to switch between attached pedals.
        runConnection(Trigger::button, true);
        repaint();
    };
    // The editor may keep the callback until its edits are settled, so the connection can start
    // after this method has returned. With no editor built there are no edits and it runs at once.
    if (editor != nullptr)
        editor->wiring().whenEditsAreSafe(reconnect);
    else
        reconnect();
}

void MainComponent::connectAutomatically()
{
    session.pedal().link.printFormatted("bootModeFlag: %x\n", session.expectedBootMode());
    // The worker is given this method as a callback, and components may be touched off the message
    // thread only under this lock. On the message thread itself it is granted immediately.
    const juce::MessageManagerLock lock;
    repaint();
    runConnection(Trigger::automatic, false);
    repaint();
}

void MainComponent::runConnection(Trigger trigger, bool askAmongSeveral)
{
    // The start-up asks as "Connect" does; the reconnections after a restart
    // follow the pedal chosen, unless another could be it or it is gone.
    const bool nothingChosen = session.chosenPedal().path.empty();
    // With a pedal chosen, still attached and not in doubt, and askAmongSeveral false, this block
    // is skipped and the session connects straight away. Otherwise the choice is made afresh with
    // an empty path. Only mustChoose stops here, and the connection then resumes from the answer
    // in askWhichPedal; other verdicts go on to connect.
    if (nothingChosen || askAmongSeveral || session.mustChooseAgain() || !session.chosenPedalAttached()) {
        const calyra::PedalChoice::Choosing choosing = session.choosePedal("");
        if (choosing.verdict == calyra::PedalChoice::Verdict::mustChoose) {
            askWhichPedal(trigger);
            return;
        }
    }
    const calyra::ConnectionOutcome outcome = session.connect(trigger);
    // A pedal whose presets could not be read is still there, so the header may show it again.
    // Other failures leave the flag alone, and a pulled-out pedal's serial number stays hidden.
    if (calyra::outcomeOf(outcome).succeeded() || outcome.kind == calyra::ConnectionOutcome::Kind::presetReadFailed)
        shownPedalLeft = false;
    // Only this outcome fills the editor. The flag is never reset, so an editor built after a
    // later failed connection still starts from the session's last presets.
    if (outcome.kind == calyra::ConnectionOutcome::Kind::application) {
        pedalPresetsRead = true;
        if (editor != nullptr)
            editor->showPedalPresets(session.presetsRead(), session.firstPresetRead());
    }
    if (outcome.kind == calyra::ConnectionOutcome::Kind::bootloader)
        showBootloaderFace(outcome.info);
}

namespace {

// "VL4821 (2.1.4)"; a pedal in its bootloader by the serial number its
// record tells, or its path where it did not answer.
std::string pedalAnswer(const calyra::PedalSession::SurveyedPedal& pedal)
{
    if (!pedal.answered)
        return pedal.device.path;
    // A pedal that runs its application reads like "VL4821 (2.1.4)", the same one in its
    // bootloader like "VL4821 (bootloader, 2.1.4)".
    const std::string mode = pedal.info.runsBootloader() ? "bootloader, " : "";
    return std::string(pedal.info.serialNumber.data()) + " (" + mode + pedal.info.versionText() + ")";
}

} // namespace

void MainComponent::askWhichPedal(Trigger trigger)
{
    const std::vector<calyra::PedalSession::SurveyedPedal> pedals = session.surveyPedals();
    calyra::QuestionAsker::Question question { whichPedalQuestion, {} };
    for (const calyra::PedalSession::SurveyedPedal& pedal : pedals)
        question.answers.push_back(pedalAnswer(pedal));
    question.answers.emplace_back("Cancel");
    session.log().logNow(calyra::StatusLog::Prefix::spaced, "Two or more pedals are attached: choose one.");
    // Answers match pedals by index, with Cancel one past the end: for two pedals the answers are
    // 0, 1 and Cancel at 2, and 2 >= 2 returns without connecting. The callback holds its own copy
    // of the survey, so the indexes still fit if a pedal is plugged in while the question is open.
    questions.ask(question, [this, pedals, trigger](std::size_t answer) {
        if (answer >= pedals.size())
            return;
        session.choosePedal(pedals[answer].device.path);
        // The path has just been chosen, so askAmongSeveral is false; true could put the same
        // question again.
        runConnection(trigger, false);
        repaint();
    });
}

// Gathers what the hot-plug rule decides on, freshly at each plug event. It changes nothing
// itself; pedalPlugged acts on the rule's response.
calyra::HotPlugRule::WindowState MainComponent::plugState()
{
    calyra::HotPlugRule::WindowState state;
    const calyra::ConnectionOutcome& last = session.lastConnection();
    // Being connected means the last attempt reached a pedal, even if reading its presets failed,
    // and that it has not been pulled out since.
    state.connected = !shownPedalLeft && last.kind != calyra::ConnectionOutcome::Kind::notFound
        && last.kind != calyra::ConnectionOutcome::Kind::cannotOpen;
    state.shownPedalAttached = session.chosenPedalAttached();
    // An open progress box counts as a running operation even when the worker's thread and timer
    // are both idle.
    state.operationRunning = jobWorker.isThreadRunning() || jobWorker.isTimerRunning() || progress.box() != nullptr;
    const calyra::RestartState restart = session.restartState();
    // A pedal already waiting in its bootloader has finished restarting, so that state, like idle,
    // does not count as an expected restart.
    state.restartExpected = restart != calyra::RestartState::idle && restart != calyra::RestartState::inBootloader;
    state.unwrittenEdits = editor != nullptr && editor->wiring().hasUnsavedEdits();
    state.onBackupFile = session.standIn().has_value();
    return state;
}

void MainComponent::pedalPlugged(calyra::HotPlugRule::Change change)
{
    using Response = calyra::HotPlugRule::Response;
    switch (calyra::HotPlugRule::respond(change, plugState())) {
    case Response::nothing:
        return;
    case Response::showNotConnected:
        // From here serialNumber gives an empty string and plugState reports not connected,
        // although the session still holds the old identity. A later runConnection that reaches a
        // pedal clears the flag.
        shownPedalLeft = true;
        session.log().logNow(calyra::StatusLog::Prefix::spaced, "Pedal disconnected.");
        break;
    case Response::connect:
        runConnection(Trigger::automatic, false);
        break;
    case Response::tellPedalBack:
        session.log().logNow(calyra::StatusLog::Prefix::spaced, "The pedal is back.");
        session.log().log(calyra::StatusLog::Prefix::spaced, "> Click 'Connect' to read it.");
        break;
    }
    repaint();
}

void MainComponent::showBootloaderFace(const calyra::DeviceInfo& info)
{
    rebootBubble.setVisible(true);
    updatePanelController.cover(info);
}

void MainComponent::startFirmwareUpdate()
{
    jobWorker.startJob(JobWorker::bootloaderRequestJob);
}

void MainComponent::requestQuit(std::function<void()> quit)
{
    // Without the editor view nothing was edited.
    auto quitOnceEditsAreSafe = [this, quit = std::move(quit)] {
        if (editor != nullptr)
            editor->wiring().whenEditsAreSafe(quit);
        else
            quit();
    };
    if (session.lastConnection().kind != calyra::ConnectionOutcome::Kind::bootloader) {
        quitOnceEditsAreSafe();
        return;
    }
    // A pedal left in its bootloader plays nothing: the user learns it, and
    // how to finish, before the window goes.
    questions.ask({ bootloaderQuitQuestion(), { quitAnswer, goBackAnswer } },
        [quitOnceEditsAreSafe = std::move(quitOnceEditsAreSafe)](std::size_t answer) {
            // Answer 0 is "Quit", the first in the list given above; any other answer leaves the
            // window open.
            if (answer == 0)
                quitOnceEditsAreSafe();
        });
}

std::string MainComponent::bootloaderQuitQuestion() const
{
    const std::filesystem::path package = session.packageFile();
    // A known package is quoted so that a path with spaces can be pasted into a shell: /tmp/my
    // fw.fdt gives calyra-cli update '/tmp/my fw.fdt'. Without one the FILE.fdt placeholder stands
    // in.
    const std::string finish
        = package.empty() ? "calyra-cli update FILE.fdt" : "calyra-cli update '" + package.string() + "'";
    return "The pedal waits in its bootloader and plays nothing until its firmware is written. Quit all the same? "
           "To finish the update, start the program again or run "
        + finish + ".";
}

void MainComponent::askToStartFirmwareUpdate()
{
    // Without a pedal there is nothing to restart: one word says so, before
    // any question.
    if (session.lastConnection().kind != calyra::ConnectionOutcome::Kind::application) {
        windowReporter.showMessage(calyra::messageBoxTitle, noPedalForUpdateMessage);
        return;
    }
    questions.ask({ firmwareUpdateQuestion, { PresetFileActions::confirmAnswer, PresetFileActions::cancelAnswer } },
        [this](std::size_t answer) {
            if (answer == 0)
                startFirmwareUpdate();
        });
}

void MainComponent::showEditorFace(bool shown)
{
    // The flag is set before resized runs, which reads it to pick the positions and the window
    // size.
    editorFaceShown = shown;
    // Hiding an editor that was never built must not build it, hence the pointer test; showing it
    // does build it through editorView, so the use of the pointer further down is valid.
    if (shown || editor != nullptr)
        editorView().setVisible(shown);
    startUpdateButton.setVisible(!shown);
    resized();
    // JUCE can give keyboard focus only to a component that is on screen, and the window may not
    // be open yet when a face is chosen.
    if (shown && editor->isShowing())
        editor->grabKeyboardFocus();
}

// Window ------------------------------------------------------------------

void MainComponent::paint(juce::Graphics& g)
{
    calyra::WindowHeader::paint(g, serialNumber(), findColour(juce::TextButton::buttonColourId));
    g.setColour(juce::Colours::white);
    g.setFont(calyra::fontForWeight(calyra::regularWeight, footerFontHeight));
    g.drawText(calyra::appTexts::makerNotice, footerBox(), juce::Justification::centredLeft, true);
}

juce::String MainComponent::getTooltip()
{
    const char* shown = serialNumber();
    // The tooltip appears only over the serial number line, and only if that line was shortened; a
    // name shown whole needs none.
    if (!calyra::WindowHeader::serialNumberArea().contains(getMouseXYRelative())
        || calyra::WindowHeader::shownSerialNumberLine(shown) == calyra::WindowHeader::serialNumberLine(shown))
        return {};
    return juce::String(shown);
}

juce::Rectangle<int> MainComponent::footerBox() const
{
    // On the updater face Connect starts at x 600 and the log ends at 11 + 549 = 560, so the
    // notice starts at max(570, 564) = 570. withLeft keeps the right edge, so a log reaching
    // further narrows the box instead of moving it.
    const int buttonsWidth = connectButton.getWidth() + menuButton.getWidth() + quitButton.getWidth();
    const juce::Rectangle<int> underButtons { connectButton.getX() - 30, connectButton.getBottom() - 5,
        buttonsWidth + 20, 36 };
    // In the editor view the log reaches close to the buttons: the notice
    // starts after it rather than under it.
    return underButtons.withLeft(std::max(underButtons.getX(), statusLog.getRight() + footerGapPx));
}

void MainComponent::resized()
{
    const int width = getWidth();
    startUpdateButton.setBounds(
        (width - startUpdateWidthPx) / 2, startUpdateTopPx, startUpdateWidthPx, startUpdateHeightPx);
    statusLog.setBounds(editorFaceShown ? calyra::EditorLayout::statusLog : statusLogBounds);

    const juce::Point<int> firstButton = editorFaceShown ? calyra::EditorLayout::firstButton : firstButtonPosition;
    // The buttons stand edge to edge, each starting where the one before ends. The width is
    // therefore fitted to the text before it is added, and a longer label pushes the later buttons
    // right.
    int buttonX = firstButton.x;
    for (juce::TextButton* button : { &connectButton, &menuButton, &quitButton }) {
        button->setTopLeftPosition(buttonX, firstButton.y);
        button->changeWidthToFitText(buttonHeightPx);
        buttonX += button->getWidth();
    }
    linkBar.setBounds(0, 0, LinkProgressBar::widthPx, LinkProgressBar::heightPx);
    if (editor != nullptr)
        editor->setBounds(0, 0, calyra::EditorLayout::widthPx, calyra::EditorLayout::heightPx);
    updatePanelController.layOut();
    // Holds the window at the fixed size of its face. A real change calls resized again, which
    // centres the update button on the new width; setting the same size does nothing, so the
    // recursion ends there.
    if (editorFaceShown)
        setSize(calyra::EditorLayout::widthPx, calyra::EditorLayout::heightPx);
    else
        setSize(widthPx, heightPx);
}

void MainComponent::buttonClicked(juce::Button* button)
{
    if (button == &connectButton)
        connect();
    else if (button == &menuButton)
        showMenu();
    else if (button == &startUpdateButton)
        askToStartFirmwareUpdate();
    else if (button == &quitButton)
        requestQuit([] { juce::JUCEApplicationBase::quit(); });
}

void MainComponent::showMenu()
{
    // Rebuilt at each opening, so that it offers the face not shown at that moment.
    menu = juce::PopupMenu();
    menu.addItem(aboutItem, ">About");
    if (editorFaceShown)
        menu.addItem(updaterFaceItem, ">Firmware Updater");
    else
        menu.addItem(editorFaceItem, ">Editor");
    menu.addItem(backupItem, ">Backup");
    menu.addItem(restoreItem, ">Restore");
    menu.addItem(historyItem, juce::String::fromUTF8(">History\u2026"));
    menu.addItem(quitItem, ">Quit");
    // The menu answers later, when this component may be gone; the safe pointer is null by then
    // and the choice is dropped.
    menu.showMenuAsync(
        juce::PopupMenu::Options(), [safeThis = juce::Component::SafePointer<MainComponent>(this)](int itemId) {
            if (safeThis != nullptr)
                safeThis->menuItemChosen(itemId);
        });
}

void MainComponent::showHistory()
{
    // The first hook tells the panel whether the worker has a job or a running timer. The second
    // reconnects just as the button does, including the wait for unwritten edits.
    auto panel = std::make_unique<HistoryPanel>(session, folders, questions,
        HistoryPanel::Hooks {
            [this] { return jobWorker.jobCodeNow() != JobWorker::noJob || jobWorker.isTimerRunning(); },
            [this] { connect(); } });
    juce::DialogWindow::LaunchOptions window;
    window.dialogTitle = juce::String::fromUTF8("History of ") + serialNumber();
    window.content.setOwned(panel.release());
    // The window's own background: the dialog's stock light grey leaves the
    // theme's light text unreadable.
    window.dialogBackgroundColour = findColour(juce::ResizableWindow::backgroundColourId);
    window.componentToCentreAround = this;
    window.escapeKeyTriggersCloseButton = true;
    window.useNativeTitleBar = true;
    window.resizable = true;
    // Made before the dialog opens and takes the focus, and copied into the callback below, which
    // runs however the dialog is closed.
    const KeyboardFocusReturn keyboard(*this);
    // The dialog deletes itself when closed, so it is kept in a safe pointer; the destructor's
    // delete then acts on null and does nothing.
    historyWindow = window.launchAsync();
    juce::ModalComponentManager::getInstance()->attachCallback(
        historyWindow, juce::ModalCallbackFunction::create([keyboard](int) { keyboard.giveBack(); }));
}

void MainComponent::menuItemChosen(int itemId)
{
    switch (itemId) {
    case aboutItem:
        about.show();
        break;
    case editorFaceItem:
        showEditorFace(true);
        break;
    case updaterFaceItem:
        // This item is offered only on the editor face, so the editor has been built. The face
        // changes only once its edits are written or given up.
        editor->wiring().whenEditsAreSafe([this] { showEditorFace(false); });
        break;
    case backupItem:
        presetFileActions.backup();
        break;
    case restoreItem:
        editor->wiring().whenEditsAreSafe([this] { presetFileActions.restore(); });
        break;
    case historyItem:
        showHistory();
        break;
    case quitItem:
        requestQuit([] { juce::JUCEApplicationBase::quit(); });
        break;
    default:
        break;
    }
}

} // namespace calyra
