#include "app/MainWindow.h"

#include "app/AppTexts.h"
#include "app/Application.h"
#include "app/WindowIcon.h"

namespace calyra {

namespace {
constexpr int minimumWidthPx = 300;
constexpr int minimumHeightPx = 250;
constexpr int maximumSizePx = 10000;
} // namespace

MainWindow::MainWindow(Application& owner, std::unique_ptr<MainComponent> content)
    : juce::DocumentWindow(calyra::appTexts::applicationName,
        juce::LookAndFeel::getDefaultLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId),
        juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton)
    , owner(owner)
{
    setUsingNativeTitleBar(false);
    setContentOwned(content.release(), true);
    setResizable(false, false);
    setResizeLimits(minimumWidthPx, minimumHeightPx, maximumSizePx, maximumSizePx);
    centreWithSize(getWidth(), getHeight());
    setVisible(true);
    // The desktop's icon for the window (taskbar, dock, window switcher); the
    // window's own title bar stays as it is drawn.
    if (juce::ComponentPeer* peer = getPeer())
        peer->setIcon(calyra::WindowIcon::image());
}

MainWindow::~MainWindow()
{
    // Off the screen before the content goes: its theme leaves with it, and
    // a window still on the desktop would be rebuilt in the framework's
    // default look only to be destroyed.
    removeFromDesktop();
}

void MainWindow::closeButtonPressed()
{
    owner.systemRequestedQuit();
}

MainComponent& MainWindow::mainComponent()
{
    return *static_cast<MainComponent*>(getContentComponent());
}

} // namespace calyra
