/*
 * Maps each control of the options strip to the panel and callback id it reports through, and
 * lists the ids each panel accepts. Both directions are computed from the same first-id and
 * slot-count constants, so a new slot needs its count raised as well as its case in the switch.
 * Ids repeat between panels: id 1 exists on inputVol, groupA, masterVol and cleanBoost, so a slot
 * is identified only by panel and id together.
 */
#include "settings/OptionsControls.h"

namespace calyra {

namespace {

constexpr int singleSlotId = 1;
// OptionsGroupA: mode combo box, delay, input gain, threshold, attack.
constexpr int groupAFirstId = 1;
constexpr int groupASlots = 5;
// OptionsGroupB: the three channel-mode combo boxes, "L", "R" and the three
// routing buttons.
constexpr int groupBFirstId = 17;
// With the first id 17, the eight slots take ids 17 to 24.
constexpr int groupBSlots = 8;
constexpr int cleanBoostSlots = 2;

std::vector<int> idsFrom(int firstId, int count)
{
    std::vector<int> ids;
    for (int id = firstId; id < firstId + count; ++id)
        ids.push_back(id);
    return ids;
}

// `slot` counts from 0 within the panel and is not range-checked; groupA(4) gives id 5, the last
// one the panel accepts.
ReportSlot groupA(int slot)
{
    return { OptionsPanel::groupA, groupAFirstId + slot };
}
ReportSlot groupB(int slot)
{
    return { OptionsPanel::groupB, groupBFirstId + slot };
}

} // namespace

std::optional<ReportSlot> reportSlotOf(OptionsControl control)
{
    switch (control) {
    case OptionsControl::inputVolume:
        return ReportSlot { OptionsPanel::inputVol, singleSlotId };
    case OptionsControl::expanderMode:
        return groupA(0);
    case OptionsControl::expanderDelay:
        return groupA(1);
    case OptionsControl::limiterInputGain:
        return groupA(2);
    case OptionsControl::limiterThreshold:
        return groupA(3);
    case OptionsControl::limiterAttack:
        return groupA(4);
    case OptionsControl::eqChannelMode:
        return groupB(0);
    case OptionsControl::boostChannelMode:
        return groupB(1);
    case OptionsControl::limiterChannelMode:
        return groupB(2);
    case OptionsControl::leftChannel:
        return groupB(3);
    case OptionsControl::rightChannel:
        return groupB(4);
    case OptionsControl::routeLeftToRight:
        return groupB(5);
    case OptionsControl::routeRightToLeft:
        return groupB(6);
    case OptionsControl::swapChannels:
        return groupB(7);
    case OptionsControl::masterVolume:
        return ReportSlot { OptionsPanel::masterVol, singleSlotId };
    // These controls are listed by name rather than under a default, so that a compiler with
    // switch warnings on can point out a newly added control.
    case OptionsControl::expanderEnable:
    case OptionsControl::limiterEnable:
    case OptionsControl::boostLevel:
    case OptionsControl::engage:
        return std::nullopt;
    }
    // Reached only by a value that matches none of the cases.
    return std::nullopt;
}

std::vector<int> acceptedCallbackIds(OptionsPanel panel)
{
    switch (panel) {
    case OptionsPanel::inputVol:
    case OptionsPanel::masterVol:
        return { singleSlotId };
    case OptionsPanel::groupA:
        return idsFrom(groupAFirstId, groupASlots);
    case OptionsPanel::groupB:
        return idsFrom(groupBFirstId, groupBSlots);
    case OptionsPanel::cleanBoost:
        // This panel accepts ids 1 and 2, although reportSlotOf assigns no control to either.
        return idsFrom(singleSlotId, cleanBoostSlots);
    }
    return {};
}

} // namespace calyra
