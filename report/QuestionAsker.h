#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace calyra {

// Asks the user a question before something that cannot be taken back, and
// hands on the answer later: the window asks in a box of its own and the
// program goes on with its other work meanwhile.
class QuestionAsker {
public:
    struct Question {
        std::string text;
        // The buttons, left to right. The last one is what closing the box
        // (Escape) answers: the answer that changes nothing.
        std::vector<std::string> answers;
    };
    // The index of the answer given, into Question::answers.
    using Answered = std::function<void(std::size_t answer)>;

    virtual ~QuestionAsker() = default;
    virtual void ask(const Question& question, Answered answered) = 0;
};

} // namespace calyra
