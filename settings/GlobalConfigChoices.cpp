/*
 * Supplies the choice lists and the function descriptions of the global configuration. Each list
 * is built on the first call and then returned by reference, so callers share one unchanging copy.
 * The item ids tie the parts together: the id chosen from a switch list is also the row
 * functionDescription reads from the table, so list and table must be changed together.
 */
#include "settings/GlobalConfigChoices.h"

namespace calyra::globalConfigChoices {

namespace {

// Ids 0 to 12, where row 0 is the blank text for nothing chosen.
constexpr int descriptionCount = 13;

// Indexed by item id; a text that outgrows its field does not compile.
constexpr char descriptions[descriptionCount][descriptionFieldBytes] = {
    "",
    "> Scroll up the Bank,  < Hold : Auto-Swell >",
    "> Scroll down the Bank,  < Hold : Auto-Swell >",
    "> Scroll up the Page,  < Hold : Auto-Swell >",
    "> Load Patch A,  < Hold : Auto-Swell >",
    "> Load Patch B,  < Hold : Auto-Swell >",
    "> Tap Tempo,  < Hold : Auto-Swell >",
    "> Favorite Preset,  < Hold : for Auto-Swell >",
    "> Cuts delay time by 3/4, only when switch is held down.",
    "> Cuts delay time by 1/2, only when switch is held down.",
    "> Cuts delay time by 1/3, only when switch is held down.",
    "> Activate patch A, only when switch is held down.",
    "> Activate patch B, only when switch is held down.",
};

// The last item: "Momentary-B" for the outer switches, "Bypass-Engage
// (global)" for the middle one.
constexpr int lastFunctionId = 12;

// The outer and middle lists differ only in the text of id 12, so that id means something else
// depending on the switch.
ChoiceList switchFunctions(const char* lastItem)
{
    return { { 1, "Bank Up" }, { 2, "Bank Down" }, { 3, "Page Up" }, { 4, "Load A" }, { 5, "Load B" },
        { 6, "Tap Tempo" }, { 7, "Favorite" }, { 8, "Warp-Dotted" }, { 9, "Warp-Half" }, { 10, "Warp-Triplet" },
        { 11, "Momentary-A" }, { lastFunctionId, lastItem } };
}

// Bank b gets the ids 2b - 1 and 2b: bank 3 gives 5 for "3A" and 6 for "3B", and bank 16 ends the
// list at 32.
ChoiceList bankPresets()
{
    constexpr int banks = 16;
    ChoiceList items;
    for (int bank = 1; bank <= banks; ++bank) {
        items.push_back({ 2 * bank - 1, std::to_string(bank) + "A" });
        items.push_back({ 2 * bank, std::to_string(bank) + "B" });
    }
    return items;
}

} // namespace

const ChoiceList& auxInputItems()
{
    static const ChoiceList items { { stereoCableInputId, "Two or 3 buttons + stereo (TRS) cable" },
        { 2, "One button + mono (TS) cable" } };
    return items;
}

const ChoiceList& outerSwitchFunctionItems()
{
    static const ChoiceList items = switchFunctions("Momentary-B");
    return items;
}

const ChoiceList& middleSwitchFunctionItems()
{
    static const ChoiceList items = switchFunctions("Bypass-Engage (global)");
    return items;
}

const ChoiceList& favoritePresetItems()
{
    static const ChoiceList items = bankPresets();
    return items;
}

const ChoiceList& topPageItems()
{
    static const ChoiceList items { { 1, "1" }, { 2, "2" }, { 3, "3" }, { 4, "4" } };
    return items;
}

const ChoiceList& presetAccessItems()
{
    static const ChoiceList items { { 1, "64" } };
    return items;
}

std::string functionDescription(int switchIndex, int itemId)
{
    if (itemId < 0 || itemId >= descriptionCount)
        return {};
    // Row 12 describes "Momentary-B", which the middle switch does not offer: id 12 gives the
    // patch B text for switch 0 and an empty text for switch 1.
    if (switchIndex == middleSwitchIndex && itemId == lastFunctionId)
        return {};
    return descriptions[itemId];
}

} // namespace calyra::globalConfigChoices
