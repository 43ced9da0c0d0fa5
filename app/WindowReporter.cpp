/*
 * Turns report calls from whichever thread into changes of the window's log and message boxes.
 * Each public call copies its strings into a closure and hands it to onMessageThread, which runs
 * it at once or queues it, so components are touched on the message thread alone.
 */
#include "app/WindowReporter.h"

#include "window/ui/KeyboardFocusReturn.h"

namespace calyra {

WindowReporter::WindowReporter(juce::TextEditor& statusLog, juce::Component& mainWindow)
    : log(statusLog)
    , window(mainWindow)
{
}

// A call made on the message thread runs immediately, and so ahead of actions that other threads
// have queued but that have not run yet.
void WindowReporter::onMessageThread(std::function<void()> action)
{
    if (juce::MessageManager::getInstance()->isThisTheMessageThread()) {
        action();
        return;
    }
    juce::MessageManager::callAsync([safeWindow = juce::Component::SafePointer<juce::Component>(&window), action] {
        if (safeWindow != nullptr)
            action();
    });
}

void WindowReporter::appendLog(const std::string& line)
{
    onMessageThread([this, line] {
        // Lines are kept apart by their breaks, but the log does not end in
        // one: the blank line after it pushed the newest line up and out of sight.
        juce::String text = juce::String(line).trimCharactersAtEnd("\r\n");
        if (log.getTotalNumChars() > 0)
            text = "\n" + text;
        // The whole text is replaced, and the caret moves afterwards because its position is
        // counted in the new text. "A" followed by "B\r\n" gives "A\nB".
        log.setText(log.getText() + text, true);
        showNewestLine();
    });
}

void WindowReporter::showNewestLine()
{
    log.setCaretPosition(log.getTotalNumChars());
}

void WindowReporter::showInformation(const std::string& message)
{
    onMessageThread([this, message] { showBox("Information", juce::String(message)); });
}

void WindowReporter::showMessage(const std::string& title, const std::string& message)
{
    onMessageThread([this, title, message] { showBox(juce::String(title), juce::String(message)); });
}

// Returns while the box is still open. The KeyboardFocusReturn is built before the box appears,
// and giveBack runs when the box is dismissed.
void WindowReporter::showBox(const juce::String& title, const juce::String& message)
{
    juce::AlertWindow::showAsync(juce::MessageBoxOptions()
                                     .withIconType(juce::MessageBoxIconType::NoIcon)
                                     .withTitle(title)
                                     .withMessage(message)
                                     .withButton("OK")
                                     .withAssociatedComponent(&window),
        [keyboard = KeyboardFocusReturn(window)](int) { keyboard.giveBack(); });
}

} // namespace calyra
