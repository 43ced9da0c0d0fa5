#include "app/MainWindow.h"

#include "app/AppTexts.h"
#include "app/WindowIcon.h"
#include "window/WindowFit.h"

namespace calyra {

namespace {
constexpr int minimumWidthPx = 300;
constexpr int minimumHeightPx = 250;
constexpr int maximumSizePx = 10000;

calyra::ScreenArea screenArea(const juce::Rectangle<int>& area)
{
    return { area.getX(), area.getY(), area.getWidth(), area.getHeight() };
}
} // namespace

MainWindow::MainWindow(std::function<void()> onCloseRequest, std::unique_ptr<MainComponent> content)
    : juce::DocumentWindow(calyra::appTexts::applicationName,
        juce::LookAndFeel::getDefaultLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId),
        juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton)
    , closeRequested(std::move(onCloseRequest))
{
    setUsingNativeTitleBar(false);
    auto scaled = std::make_unique<ScaledWindowContent>(std::move(content));
    scaled->onViewResized = [this] { fitToDisplay(); };
    setContentOwned(scaled.release(), true);
    setResizable(false, false);
    setResizeLimits(minimumWidthPx, minimumHeightPx, maximumSizePx, maximumSizePx);
    fitToDisplay();
    centreWithSize(getWidth(), getHeight());
    fitToDisplay();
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
    if (closeRequested)
        closeRequested();
}

MainComponent& MainWindow::mainComponent()
{
    return static_cast<MainComponent&>(scaledContent().view());
}

double MainWindow::viewScale()
{
    return scaledContent().viewScale();
}

ScaledWindowContent& MainWindow::scaledContent()
{
    return *static_cast<ScaledWindowContent*>(getContentComponent());
}

juce::Rectangle<int> MainWindow::displayUserArea() const
{
    const juce::Displays& displays = juce::Desktop::getInstance().getDisplays();
    const juce::Displays::Display* display = displays.getDisplayForRect(getScreenBounds());
    if (display == nullptr)
        display = displays.getPrimaryDisplay();
    return display != nullptr ? display->userArea : getScreenBounds();
}

// The view scale for the face now shown on the display the window is on,
// then the window moved as little as needed to lie inside its user area.
void MainWindow::fitToDisplay()
{
    const calyra::ScreenArea userArea = screenArea(displayUserArea());
    const juce::BorderSize<int> frame = getContentComponentBorder();
    juce::Component& view = scaledContent().view();
    scaledContent().setViewScale(calyra::WindowFit::viewScale(
        view.getWidth(), view.getHeight(), frame.getLeftAndRight(), frame.getTopAndBottom(), userArea));
    const calyra::ScreenArea placed = calyra::WindowFit::keptInside(screenArea(getBounds()), userArea);
    setTopLeftPosition(placed.x, placed.y);
}

} // namespace calyra
