/*
 * Shows the version, platform and support words in a modal alert window that is closed by the "OK"
 * button of its content component. Each show() builds a new window, and the click ends the modal
 * state and hides it.
 */
#include "app/AboutBox.h"

#include "app/AppTexts.h"
#include "platform/PlatformText.h"
#include "product/AppSettings.h"

namespace calyra {

AboutBox::AboutBox(juce::Component& mainWindow)
    : owner(mainWindow)
{
}

AboutBox::~AboutBox()
{
    window.reset();
}

juce::String AboutBox::message()
{
    using namespace calyra::appTexts;
    const calyra::platform::PlatformText platform = calyra::platform::runningPlatformText();
    return "Orbelworks - Velmora Firmware Updater for " + juce::String(platform.builtFor) + "\nVersion " + versionText
        + "\n" + makerNotice + "\n\n" + juce::String(platform.note)
        + "\n\nSupport: " + juce::String(calyra::AppSettings::supportEmail()) + "\n" + webSiteLine;
}

void AboutBox::show()
{
    keyboard.emplace(owner);
    window = std::make_unique<juce::AlertWindow>("About", message(), juce::MessageBoxIconType::NoIcon, &owner);
    window->addCustomComponent(&okPrompt);
    // The last argument keeps JUCE from deleting the window on dismissal, because the unique_ptr
    // owns it.
    window->enterModalState(true, nullptr, false);
}

void AboutBox::buttonClicked(juce::Button* button)
{
    if (button != &okPrompt.okButton() || window == nullptr)
        return;
    window->exitModalState(0);
    window->setVisible(false);
    if (keyboard)
        keyboard->giveBack();
}

} // namespace calyra
