#pragma once

#include "report/QuestionAsker.h"

#include <cstddef>
#include <string>
#include <vector>

namespace calyra::test {

// Answers every question with the answer named in `answer` (by its button
// text) and keeps what was asked. With no answer set, the box stays open:
// nothing is answered.
class ScriptedQuestions final : public QuestionAsker {
public:
    void ask(const Question& question, Answered answered) override
    {
        asked.push_back(question);
        for (std::size_t index = 0; index < question.answers.size(); ++index)
            if (question.answers[index] == answer) {
                answered(index);
                return;
            }
    }

    std::string answer;
    std::vector<Question> asked;
};

} // namespace calyra::test
