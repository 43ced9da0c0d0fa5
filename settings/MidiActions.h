#pragma once

#include <string>
#include <vector>

namespace calyra {

// The pedal's MIDI-controllable actions in the order of the CC map's pages:
// the n-th action (from 0, across the pages) has CC number n by default.
namespace midiActions {

struct Action {
    int page = 0; // 0 to 5
    std::string name;
    std::string valueRange; // exactly as shown, double spaces included
};

constexpr int pageCount = 6;

const std::vector<Action>& all();

// Index of a page's first action in all(), and how many actions it holds.
int firstActionOfPage(int page);
int actionCountOfPage(int page);

// A page's action names, or its value ranges, one line per action with a
// "\n" after every line.
std::string pageNamesText(int page);
std::string pageRangesText(int page);

} // namespace midiActions
} // namespace calyra
