#include "app/QuestionBox.h"

#include "window/ui/KeyboardFocusReturn.h"

namespace calyra {

juce::String QuestionBox::answerId(const std::string& answer)
{
    return "answer" + juce::String::fromUTF8(answer.c_str()).removeCharacters(" ");
}

QuestionBox::QuestionBox(juce::Component& ownerComponent)
    : owner(ownerComponent)
{
}

QuestionBox::~QuestionBox() = default;

void QuestionBox::ask(const Question& question, Answered answered)
{
    if (question.answers.empty())
        return;
    const std::size_t lastAnswer = question.answers.size() - 1;
    if (box != nullptr && box->isCurrentlyModal()) {
        answered(lastAnswer);
        return;
    }
    box = std::make_unique<juce::AlertWindow>(
        title, juce::String::fromUTF8(question.text.c_str()), juce::MessageBoxIconType::QuestionIcon, &owner);
    box->setComponentID(componentId);
    for (std::size_t index = 0; index < question.answers.size(); ++index)
        box->addButton(juce::String::fromUTF8(question.answers[index].c_str()), static_cast<int>(index + 1),
            index == lastAnswer ? juce::KeyPress(juce::KeyPress::escapeKey) : juce::KeyPress());
    for (juce::Component* child : box->getChildren())
        if (auto* button = dynamic_cast<juce::Button*>(child))
            button->setComponentID(answerId(button->getButtonText().toStdString()));
    // The size the box took for its text and answers: a fixed size would cut
    // a long question and push its last answers out of reach.
    box->centreAroundComponent(&owner, box->getWidth(), box->getHeight());
    box->enterModalState(true,
        juce::ModalCallbackFunction::create(
            [shown = juce::Component::SafePointer<juce::AlertWindow>(box.get()), keyboard = KeyboardFocusReturn(owner),
                lastAnswer, answered = std::move(answered)](int result) {
                // A box deleted with its window answers nothing: no one is left to act on it.
                if (shown == nullptr)
                    return;
                shown->setVisible(false);
                keyboard.giveBack();
                // 0: closed without a button, as Escape closes it.
                answered(result <= 0 ? lastAnswer : static_cast<std::size_t>(result - 1));
            }),
        false);
}

} // namespace calyra
