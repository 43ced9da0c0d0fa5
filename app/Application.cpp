#include "app/Application.h"

#include "app/AppTexts.h"
#include "app/QuitGuard.h"
#include "platform/DisplayAdapter.h"
#include "platform/WindowsVersion.h"
#include "result/ExitCode.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

namespace calyra {

namespace {

// Too old a Windows, or a display the window cannot be drawn on, is told in
// the system's own information box (the program's window may not be drawable
// at all), and the program ends when the box is closed, so the words are read
// first; a picture taken without a user, or a start without any display to
// show a box on, only says it on standard error.
void refuseOnThisSystem(const std::string& refusal, bool unattended)
{
    std::cerr << "calyra: " << refusal << "\n";
    juce::JUCEApplicationBase::getInstance()->setApplicationReturnValue(calyra::exitNoWindow);
    if (unattended) {
        juce::JUCEApplicationBase::quit();
        return;
    }
    juce::NativeMessageBox::showAsync(juce::MessageBoxOptions()
                                          .withIconType(juce::MessageBoxIconType::NoIcon)
                                          .withTitle("Information")
                                          .withMessage(refusal)
                                          .withButton("OK"),
        [](int) { juce::JUCEApplicationBase::quit(); });
}

struct SystemRefusal {
    std::string text;
    bool boxCanBeShown = true;
};

std::optional<SystemRefusal> systemRefusal()
{
    if (auto refusal = calyra::platform::displayServerRefusal(calyra::platform::probeDisplayServer()))
        return SystemRefusal { *refusal, false };
    if (auto refusal = calyra::platform::startupRefusal(calyra::platform::runningWindowsVersion()))
        return SystemRefusal { *refusal };
    if (auto refusal = calyra::platform::displayRefusal(calyra::platform::probeDisplayAdapters()))
        return SystemRefusal { *refusal };
    return std::nullopt;
}

} // namespace

Application::Application()
    : verboseDiagnostics(stderr)
{
}

// JUCE names the window's class on the desktop after the application; a dock
// matches the window to its launcher by that class, so it is the program's
// own name for every version. The title and the About box keep the whole name.
const juce::String Application::getApplicationName()
{
    return calyra::buildWindowClass;
}

const juce::String Application::getApplicationVersion()
{
    return calyra::appTexts::applicationName;
}

void Application::initialise(const juce::String&)
{
    std::string error;
    const std::optional<calyra::LaunchOptions> options = calyra::LaunchOptions::parse(commandLineArguments(), error);
    if (!options) {
        std::cerr << "calyra: " << error << "\n";
        setApplicationReturnValue(calyra::exitUsage);
        quit();
        return;
    }

    // Before anything is built or the pedal is looked for.
    if (const auto refusal = systemRefusal()) {
        refuseOnThisSystem(refusal->text, options->screenshotFile.has_value() || !refusal->boxCanBeShown);
        return;
    }

    calyra::TransportOptions transportOptions;
    transportOptions.simulate = options->simulate;
    if (options->backupFile)
        transportOptions.backupFile = *options->backupFile;
    auto opened = calyra::PedalTransport::open(std::move(transportOptions));
    if (!opened.succeeded()) {
        refuseToStart(opened.outcome(), options->screenshotFile.has_value());
        return;
    }
    pedalTransport = std::move(opened).value();

    calyra::DiagnosticSink& diagnostics
        = options->verbose ? static_cast<calyra::DiagnosticSink&>(verboseDiagnostics) : silentDiagnostics;
    auto content = std::make_unique<MainComponent>(MainComponent::Services { pedalTransport->transport(), diagnostics,
        clock, calyra::UserFolders(calyra::UserFolders::Environment::current()) });
    if (const calyra::BackupFilePedal* file = pedalTransport->backupFile())
        content->pedalSession().standIn({ file->fileName(), calyra::BackupFilePedal::pedalOnlyRefusal, file->file() });
    mainWindow = std::make_unique<MainWindow>([this] { systemRequestedQuit(); }, std::move(content));

    if (options->editor)
        mainWindow->mainComponent().showEditorFace(true);
    if (options->screenshotFile)
        takeScreenshot(*options->screenshotFile);
}

// A file that is not a backup, or one in use by another Calyra program, is
// told in a box (on standard error alone for a picture taken without a
// user) and left as it was; the program ends with the exit code calyra-cli
// gives for the same refusal.
void Application::refuseToStart(const calyra::Outcome& refusal, bool unattended)
{
    std::cerr << "calyra: " << refusal.context() << "\n";
    setApplicationReturnValue(calyra::exitCodeFor(refusal.statusNow()));
    if (unattended) {
        quit();
        return;
    }
    juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::WarningIcon, calyra::appTexts::applicationName,
        "This file cannot stand in for the pedal.\n\n" + juce::String(refusal.context()), "OK", nullptr,
        juce::ModalCallbackFunction::create([](int) { quit(); }));
}

void Application::shutdown()
{
    mainWindow.reset();
    pedalTransport.reset();
}

void Application::systemRequestedQuit()
{
    if (mainWindow == nullptr) {
        quit();
        return;
    }
    calyra::QuitGuard::requestQuit(*mainWindow, [this] { mainWindow->mainComponent().requestQuit([] { quit(); }); });
}

std::vector<std::string> Application::commandLineArguments() const
{
    std::vector<std::string> arguments;
    for (const juce::String& argument : getCommandLineParameterArray())
        arguments.push_back(argument.toStdString());
    return arguments;
}

void Application::takeScreenshot(const std::string& pngFile)
{
    MainComponent& content = mainWindow->mainComponent();
    // The content on the window's own background, as the user sees it: the
    // window is opaque, so the picture has no alpha channel to store.
    juce::Image picture(juce::Image::RGB, content.getWidth(), content.getHeight(), true);
    {
        juce::Graphics g(picture);
        g.fillAll(mainWindow->getBackgroundColour());
        content.paintEntireComponent(g, true);
    }
    const juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile(juce::String(pngFile));
    file.deleteFile();
    juce::FileOutputStream stream(file);
    juce::PNGImageFormat png;
    const bool saved = stream.openedOk() && png.writeImageToStream(picture, stream);
    std::fflush(stdout);
    std::cout << content.statusLogText().toStdString() << std::flush;
    if (!saved) {
        std::cerr << "calyra: cannot write " << pngFile << "\n";
        setApplicationReturnValue(calyra::exitFileWriteError);
    }
    quit();
}

} // namespace calyra
