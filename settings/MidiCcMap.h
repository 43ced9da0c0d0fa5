#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calyra {

// The CC number of every MIDI action, as the panel shows them. A typed number
// is taken only when it is a whole number from 0 to 127; anything else leaves
// the action's number as it was.
class MidiCcMap {
public:
    static constexpr int highestCcNumber = 127;

    // Every action with its default number: its own index.
    MidiCcMap();

    // The CC number a typed text stands for, or nothing when it is not a whole
    // number from 0 to 127 (blanks around it are allowed).
    static std::optional<int> parseCcNumber(std::string_view text);

    int actionCount() const { return static_cast<int>(numbers.size()); }
    int ccNumber(int actionIndex) const;
    // Takes `text` for one action; false, and nothing changes, when it is
    // refused or the action does not exist.
    bool assign(int actionIndex, std::string_view text);

private:
    bool exists(int actionIndex) const { return actionIndex >= 0 && actionIndex < actionCount(); }

    std::vector<int> numbers;
};

} // namespace calyra
