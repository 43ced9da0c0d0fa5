#pragma once

#include "app/MainComponent.h"
#include "app/ScaledWindowContent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace calyra {

// The program's one window: fixed size, minimise and close buttons, the
// main component as its content. Closing it asks `onCloseRequest`, which
// follows the application's quit policy. Whenever the main component takes
// another size (a switch of faces) the window stays inside the user area of
// its display, drawing the view smaller where the display is too small for it.
class MainWindow : public juce::DocumentWindow {
public:
    MainWindow(std::function<void()> onCloseRequest, std::unique_ptr<MainComponent> content);
    ~MainWindow() override;

    void closeButtonPressed() override;

    MainComponent& mainComponent();
    double viewScale();

private:
    ScaledWindowContent& scaledContent();
    juce::Rectangle<int> displayUserArea() const;
    void fitToDisplay();

    std::function<void()> closeRequested;
};

} // namespace calyra
