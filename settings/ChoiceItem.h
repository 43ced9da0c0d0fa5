#pragma once

#include <string>
#include <vector>

namespace calyra {

// One entry of a fixed choice list: the id a combo box gives it and its text.
struct ChoiceItem {
    int id = 0;
    std::string text;
};

using ChoiceList = std::vector<ChoiceItem>;

} // namespace calyra
