/*
 * Stores the ids chosen and works out from them, at each query, which settings are enabled, so no
 * enabled flag can fall out of step.
 */
#include "settings/GlobalConfigRules.h"

#include <algorithm>

namespace calyra {

namespace choices = globalConfigChoices;

void GlobalConfigRules::chooseAuxInput(int itemId)
{
    auxInputId = itemId;
}

void GlobalConfigRules::chooseSwitchFunction(int switchIndex, int itemId)
{
    // An index outside the three switches changes neither the stored ids nor the description
    // shown.
    if (switchIndex < 0 || switchIndex >= choices::switchFunctionCount)
        return;
    functionIds[static_cast<std::size_t>(switchIndex)] = itemId;
    shownDescription = choices::functionDescription(switchIndex, itemId);
}

// Before an input is chosen auxInputId is 0, so just the middle switch is enabled.
bool GlobalConfigRules::switchFunctionEnabled(int switchIndex) const
{
    return switchIndex == choices::middleSwitchIndex || auxInputId == choices::stereoCableInputId;
}

bool GlobalConfigRules::favoritePresetEnabled() const
{
    return std::find(functionIds.begin(), functionIds.end(), choices::favoriteFunctionId) != functionIds.end();
}

} // namespace calyra
