#pragma once

#include "tests/support/ComponentSearch.h"
#include "tests/support/DesktopPointer.h"
#include "tests/support/MessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

namespace calyra::test {

// The question box with component id `boxId` that shows on the desktop now,
// or null.
inline juce::AlertWindow* shownQuestionBox(const juce::String& boxId)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int index = 0; index < desktop.getNumComponents(); ++index) {
        auto* box = dynamic_cast<juce::AlertWindow*>(desktop.getComponent(index));
        if (box != nullptr && box->isShowing() && box->getComponentID() == boxId)
            return box;
    }
    return nullptr;
}

// The question's text as the box shows it: what it tells a screen reader,
// after the box's title.
inline std::string questionText(juce::AlertWindow& box)
{
    return box.getDescription().fromFirstOccurrenceOf(box.getName() + ". ", false, false).toStdString();
}

// Clicks the box's button `answerId` with the pointer, as the user does,
// waits until the box has gone and lets the window act on the answer.
inline void answerQuestion(juce::AlertWindow& box, const juce::String& answerId)
{
    const juce::Component::SafePointer<juce::AlertWindow> shown(&box);
    DesktopPointer pointer(box);
    pointer.click(descendant<juce::Component>(box, answerId));
    pumpUntil([&shown] { return shown == nullptr || !shown->isShowing(); });
    pumpPostedMessages();
}

} // namespace calyra::test
