#include "app/Application.h"

#include "app/AppTexts.h"
#include "app/QuitGuard.h"

#include <cstdio>
#include <iostream>

Application::Application()
    : diagnostics(stdout)
{
}

const juce::String Application::getApplicationName()
{
    return calyra::appTexts::applicationName;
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
        setApplicationReturnValue(2);
        quit();
        return;
    }

    calyra::TransportOptions transportOptions;
    transportOptions.simulate = options->simulate;
    pedalTransport = std::make_unique<calyra::PedalTransport>(std::move(transportOptions));

    auto content = std::make_unique<MainComponent>(MainComponent::Services {
        pedalTransport->transport(), diagnostics, clock, calyra::UserFolders(calyra::UserFolders::Environment::current()) });
    mainWindow = std::make_unique<MainWindow>(*this, std::move(content));

    if (options->screenshotFile)
        takeScreenshot(*options->screenshotFile);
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
    calyra::QuitGuard::requestQuit(*mainWindow, [] { quit(); });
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
    // The content on the window's own background, as the user sees it.
    juce::Image picture(juce::Image::ARGB, content.getWidth(), content.getHeight(), true);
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
        setApplicationReturnValue(1);
    }
    quit();
}
