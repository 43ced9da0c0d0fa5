#include "app/ProgressWindow.h"

namespace calyra {

ProgressWindow::ProgressWindow(juce::Component& mainWindow, juce::Component& linkView)
    : owner(mainWindow)
    , link(linkView)
{
}

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::show(const juce::String& title)
{
    // Made with the main window as its owner, it opens centred on it.
    auto next = std::make_unique<juce::AlertWindow>(title, juce::String(), juce::MessageBoxIconType::NoIcon, &owner);
    next->addCustomComponent(&link);
    window = std::move(next);
    window->enterModalState(true, nullptr, false);
}

void ProgressWindow::close()
{
    if (window == nullptr)
        return;
    window->exitModalState(0);
    window->setVisible(false);
}

void ProgressWindow::offerClose()
{
    juce::MessageManager::callAsync([this, safeOwner = juce::Component::SafePointer<juce::Component>(&owner)] {
        if (safeOwner != nullptr)
            addCloseButton();
    });
}

void ProgressWindow::addCloseButton()
{
    if (window == nullptr)
        return;
    window->addButton("Close", 0);
    // The button makes the window taller: centred again, it keeps its title bar on the screen.
    window->centreAroundComponent(&owner, window->getWidth(), window->getHeight());
    juce::ModalComponentManager::getInstance()->attachCallback(window.get(),
        juce::ModalCallbackFunction::create(
            [safeWindow = juce::Component::SafePointer<juce::AlertWindow>(window.get())](int) {
                if (safeWindow != nullptr)
                    safeWindow->setVisible(false);
            }));
}

} // namespace calyra
