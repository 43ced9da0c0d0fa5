/*
 * Decides whether a close request may end the program. A window not blocked by another modal
 * component quits at once; otherwise the kind of modal component decides between raising it and
 * showing the refusal.
 */
#include "app/QuitGuard.h"

#include "app/QuestionBox.h"
#include "report/FlowReporter.h"

namespace calyra {

bool QuitGuard::requestQuit(juce::Component& mainWindow, const std::function<void()>& quit)
{
    if (mainWindow.isCurrentlyBlockedByAnotherModalComponent()) {
        // A question waiting for its answer is no job under way: it comes
        // forward to be answered.
        juce::Component* modal = juce::Component::getCurrentlyModalComponent();
        // The component ID tells a question from other modal windows, so a box without this ID
        // gets the refusal instead.
        if (modal != nullptr && modal->getComponentID() == QuestionBox::componentId) {
            modal->toFront(true);
            return false;
        }
        juce::AlertWindow::showAsync(refusalBox().withAssociatedComponent(&mainWindow), nullptr);
        return false;
    }
    quit();
    return true;
}

juce::MessageBoxOptions QuitGuard::refusalBox()
{
    return juce::MessageBoxOptions()
        .withIconType(juce::MessageBoxIconType::InfoIcon)
        .withTitle(juce::String(messageBoxTitle))
        .withMessage("Updating still on process. Please do not close the program just yet.")
        .withButton("Go back");
}

} // namespace calyra
