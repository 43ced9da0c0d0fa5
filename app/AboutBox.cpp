#include "app/AboutBox.h"

#include "app/AppTexts.h"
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
    return "Orbelworks - Velmora Firmware Updater for Windows\nVersion " + versionText + "\n" + makerNotice
        + "\n\nSupported Windows version:  XP, Vista, 7, 8.x, 10, and 11.\nCompatibility with older or newer versions\n"
          "has not been verified."
        + "\n\nSupport: " + juce::String(calyra::AppSettings::supportEmail()) + "\n" + webSiteLine;
}

void AboutBox::show()
{
    window = std::make_unique<juce::AlertWindow>("About", message(), juce::MessageBoxIconType::NoIcon, &owner);
    window->addCustomComponent(&okPrompt);
    window->enterModalState(true, nullptr, false);
}

void AboutBox::buttonClicked(juce::Button* button)
{
    if (button != &okPrompt.okButton() || window == nullptr)
        return;
    window->exitModalState(0);
    window->setVisible(false);
}

} // namespace calyra
