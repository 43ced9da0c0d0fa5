#pragma once

#include "app/MainComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace calyra {

class Application;

// The program's one window: fixed size, minimise and close buttons, the
// main component as its content. Closing it follows the application's quit policy.
class MainWindow : public juce::DocumentWindow {
public:
    MainWindow(Application& owner, std::unique_ptr<MainComponent> content);
    ~MainWindow() override;

    void closeButtonPressed() override;

    MainComponent& mainComponent();

private:
    Application& owner;
};

} // namespace calyra
