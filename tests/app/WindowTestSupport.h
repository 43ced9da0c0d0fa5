#pragma once

#include "app/MainComponent.h"
#include "sim/SimulatedPedal.h"
#include "tests/support/AbsentPedal.h"
#include "tests/support/ComponentSearch.h"
#include "tests/support/DesktopPointer.h"
#include "tests/support/FixedClock.h"
#include "tests/support/KeyboardFocusWait.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/QuestionBoxes.h"
#include "tests/support/RecordingDiagnostics.h"
#include "tests/support/SimulatedPedalOptions.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

namespace calyra::test {

// The message texts of the boxes showing with `title`.
inline std::vector<std::string> boxesTitled(const juce::String& title)
{
    std::vector<std::string> messages;
    for (int index = 0; index < juce::TopLevelWindow::getNumTopLevelWindows(); ++index) {
        auto* box = dynamic_cast<juce::AlertWindow*>(juce::TopLevelWindow::getTopLevelWindow(index));
        if (box == nullptr || !box->isVisible() || box->getName() != title)
            continue;
        for (juce::Component* child : box->getChildren())
            if (auto* label = dynamic_cast<juce::Label*>(child))
                messages.push_back(label->getText().toStdString());
    }
    return messages;
}

inline void dismissAllBoxes()
{
    auto& modal = *juce::ModalComponentManager::getInstance();
    modal.cancelAllModalComponents();
    pumpUntil([&modal] { return modal.getNumModalComponents() == 0; });
    pumpPostedMessages();
}

inline std::vector<std::string> splitLines(const juce::String& text)
{
    std::vector<std::string> lines;
    juce::StringArray parts;
    parts.addLines(text);
    for (const juce::String& part : parts)
        if (part.isNotEmpty())
            lines.push_back(part.toStdString());
    return lines;
}

// The menu that "Menu" opened: the one window on the desktop besides
// `mainWindow` that is neither a box nor a tooltip.
inline juce::Component* shownMenu(const juce::Component& mainWindow)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int index = 0; index < desktop.getNumComponents(); ++index) {
        juce::Component* shown = desktop.getComponent(index);
        if (shown != &mainWindow && shown->isShowing() && dynamic_cast<juce::AlertWindow*>(shown) == nullptr
            && dynamic_cast<juce::TooltipWindow*>(shown) == nullptr)
            return shown;
    }
    return nullptr;
}

// Opens the menu with the pointer and answers it with keys, as a user does:
// the down arrow `position` times (the first item is 1), then Return.
inline void chooseFromMenu(DesktopPointer& pointer, juce::Component& mainWindow, int position)
{
    pointer.click(descendant<juce::Component>(mainWindow, "menuButton"));
    juce::Component* menu = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (menu = shownMenu(mainWindow)) != nullptr; }));
    const juce::Component::SafePointer<juce::Component> open(menu);
    DesktopPointer keys(*menu);
    for (int step = 0; step < position; ++step)
        keys.type(juce::KeyPress(juce::KeyPress::downKey));
    keys.type(juce::KeyPress(juce::KeyPress::returnKey));
    // The menu closes, then hands the choice on through the message loop.
    ASSERT_TRUE(pumpUntil([&open] { return open == nullptr || !open->isShowing(); }));
    pumpPostedMessages();
}

// The main component over a transport, with its folders under a temporary
// home and its log stamped 09:05:03.
class WindowTest : public ::testing::Test {
protected:
    // Before the fixtures' own members go: the window talks through them.
    void TearDown() override
    {
        pointer.reset();
        window.reset();
        dismissAllBoxes();
    }

    void openWindow(Transport& transport)
    {
        window = std::make_unique<MainComponent>(MainComponent::Services { transport, diagnostics, clock, folders() });
    }
    // The window on the desktop as a user finds it, in front and holding the
    // keyboard focus, with a pointer and keys to work it.
    void openOnDesktop(Transport& transport)
    {
        openWindow(transport);
        window->addToDesktop(0);
        window->setVisible(true);
        pointer = std::make_unique<DesktopPointer>(*window);
        ASSERT_TRUE(bringToFrontWithFocus(*window)) << "the window never took the keyboard focus";
    }
    // The window on the desktop as a user finds it when it asks a question
    // as it starts: the box with component id `boxId` in front of it, holding
    // the keyboard, or null when it never came to. The window itself never
    // holds the keyboard meanwhile: a window manager focuses it as it
    // appears, and the window hands the keyboard on to its box at once.
    juce::AlertWindow* openOnDesktopAsking(Transport& transport, const juce::String& boxId)
    {
        openWindow(transport);
        window->addToDesktop(0);
        window->setVisible(true);
        pointer = std::make_unique<DesktopPointer>(*window);
        juce::AlertWindow* box = nullptr;
        pumpUntil([&] {
            box = shownQuestionBox(boxId);
            return box != nullptr && box->getPeer() != nullptr && box->getPeer()->isFocused();
        });
        return box != nullptr && box->getPeer() != nullptr && box->getPeer()->isFocused() ? box : nullptr;
    }
    // The per-user folders the window keeps its files in.
    UserFolders folders() const { return UserFolders({ home.path.string(), std::nullopt, home.path.string() }); }

    std::vector<std::string> logLines() const { return splitLines(window->statusLogText()); }

    TemporaryFolder home;
    FixedClock clock;
    RecordingDiagnostics diagnostics;
    std::unique_ptr<MainComponent> window;
    std::unique_ptr<DesktopPointer> pointer;
};

} // namespace calyra::test
