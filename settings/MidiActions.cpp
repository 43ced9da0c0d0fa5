/*
 * Builds one fixed, ordered table of named MIDI actions and answers questions about it by page.
 * buildActions appends the pages in ascending order, taking pages 1, 2 and 4 from helpers that
 * generate their rows in nested loops. The table is built on the first call of all() and shared by
 * every lookup after that. A row's position is its index, which the CC map uses as the default
 * number, so inserting or moving a row renumbers the rows it shifts.
 */
#include "settings/MidiActions.h"

#include <algorithm>
#include <array>

namespace calyra::midiActions {

namespace {

constexpr const char* fullRange = "0 - 127";
constexpr const char* onOff = "OFF = 0, ON = 127";
constexpr const char* bypassEngage = "Bypass = 0, Engage = 127";
constexpr const char* linkedIndependent = "Linked = 0, Indep. = 127";

void addPage(std::vector<Action>& actions, int page, const std::vector<std::pair<std::string, std::string>>& rows)
{
    for (const auto& [name, range] : rows)
        actions.push_back({ page, name, range });
}

// The setting is the outer loop and the band the inner one, so the five bands of one setting come
// before the next setting. With channel "L - ", row 0 is "L - ParaEQ type (band 1)" and row 6 is
// "L - ParaEQ gain (band 2)"; 5 settings by 5 bands give 25 rows.
std::vector<std::pair<std::string, std::string>> parametricPage(const std::string& channel)
{
    constexpr int bands = 5;
    const std::array<std::pair<const char*, const char*>, 5> settings { { { "type", fullRange }, { "gain", fullRange },
        { "Q", fullRange }, { "freq", fullRange }, { "state", onOff } } };
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& [setting, range] : settings)
        for (int band = 1; band <= bands; ++band)
            rows.emplace_back(channel + "ParaEQ " + setting + " (band " + std::to_string(band) + ")", range);
    return rows;
}

std::vector<std::pair<std::string, std::string>> vintagePage()
{
    std::vector<std::pair<std::string, std::string>> rows;
    for (const char* channel : { "L - ", "R - " })
        for (const char* setting : { "low peak", "low freq", "mid dip", "mid freq", "high peak", "high freq" })
            rows.emplace_back(std::string(channel) + "PultEQ " + setting, fullRange);
    return rows;
}

std::vector<Action> buildActions()
{
    std::vector<Action> actions;
    addPage(actions, 0,
        { { "EQ bypass/engage", bypassEngage }, { "L - EQ bypass/engage", bypassEngage },
            { "R - EQ bypass/engage", bypassEngage }, { "Boost", onOff }, { "Stereo expander", "0 - 2" },
            { "Delay", fullRange }, { "Depth", fullRange }, { "Preset up/down", "Down = 0, Up =  127" },
            { "EQ mode", "0 - 5" }, { "EQ channel mode", linkedIndependent },
            { "Boost channel mode", linkedIndependent }, { "Input level", fullRange }, { "L - Volume", fullRange },
            { "R - Volume", fullRange }, { "L - Boost level", fullRange }, { "R - Boost level", fullRange },
            { "L - Prototype", "0 - N" }, { "R - Prototype", "0 - N" } });
    // Page 0 holds 18 rows, so this page starts at index 18 and the next one at 43.
    addPage(actions, 1, parametricPage("L - "));
    addPage(actions, 2, parametricPage("R - "));
    addPage(actions, 3,
        { { "L - SimplEQ type", "0 - 6" }, { "L - SimplEQ bass", fullRange }, { "L - SimplEQ mids", fullRange },
            { "L - PultEQ treble", fullRange }, { "R - SimplEQ type", "0 - 6" }, { "R - SimplEQ bass", fullRange },
            { "R - SimplEQ mids", fullRange }, { "R - PultEQ treble", fullRange } });
    addPage(actions, 4, vintagePage());
    addPage(actions, 5,
        { { "Limiter", onOff }, { "Limiter channel mode", linkedIndependent }, { "L - Limiter input gain", fullRange },
            { "L - Limiter threshold", fullRange }, { "L - Limiter attack", fullRange },
            { "R - Limiter input gain", fullRange }, { "R - Limiter threshold", fullRange },
            { "R - Limiter attack", fullRange } });
    // The pages hold 18, 25, 25, 8, 12 and 8 rows: 96 actions, whose indexes 0 to 95 all fit the
    // CC range.
    return actions;
}

// `field` picks the text taken from each matching action. A page without actions gives an empty
// string.
template <typename Field> std::string pageText(int page, Field field)
{
    std::string text;
    for (const Action& action : all())
        if (action.page == page)
            text += field(action) + "\n";
    return text;
}

} // namespace

const std::vector<Action>& all()
{
    // A local static is initialised once, even when first calls run concurrently, so the returned
    // reference stays valid for later callers.
    static const std::vector<Action> actions = buildActions();
    return actions;
}

// Finds the first row whose page is at or above the one asked for, which works only while the
// table is in ascending page order. A page above 5 gives 96, one past the last index.
int firstActionOfPage(int page)
{
    const auto& actions = all();
    const auto first = std::find_if(actions.begin(), actions.end(), [page](const Action& a) { return a.page >= page; });
    return static_cast<int>(first - actions.begin());
}

int actionCountOfPage(int page)
{
    const auto& actions = all();
    return static_cast<int>(
        std::count_if(actions.begin(), actions.end(), [page](const Action& a) { return a.page == page; }));
}

std::string pageNamesText(int page)
{
    return pageText(page, [](const Action& action) { return action.name; });
}

std::string pageRangesText(int page)
{
    return pageText(page, [](const Action& action) { return action.valueRange; });
}

} // namespace calyra::midiActions
