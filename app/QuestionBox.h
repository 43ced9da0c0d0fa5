#pragma once

#include "report/QuestionAsker.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace calyra {

// The window's way of asking: a box centred on its owner with one button per
// answer, which keeps the rest of the window waiting until it is answered.
// Escape or closing it gives the last answer, the one that changes nothing.
class QuestionBox final : public QuestionAsker {
public:
    static constexpr const char* componentId = "questionBox";
    static constexpr const char* title = "Calyra";
    // The button of an answer: "answerWrite", "answerDiscard", "answerCancel".
    static juce::String answerId(const std::string& answer);

    explicit QuestionBox(juce::Component& owner);
    ~QuestionBox() override;
    QuestionBox(const QuestionBox&) = delete;
    QuestionBox& operator=(const QuestionBox&) = delete;

    // While a box is up, a second question is answered at once with its last
    // answer: two boxes never wait on each other.
    void ask(const Question& question, Answered answered) override;

private:
    juce::Component& owner;
    std::unique_ptr<juce::AlertWindow> box;
};

} // namespace calyra
