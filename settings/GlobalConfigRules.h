#pragma once

#include "settings/GlobalConfigChoices.h"

#include <array>
#include <string>

namespace calyra {

// What the global configuration's choices enable: the first and third AUX
// switch functions need the stereo (TRS) cable, the favourite preset is only
// worth choosing while a switch calls it, and the description follows the
// function chosen last.
class GlobalConfigRules {
public:
    void chooseAuxInput(int itemId);
    void chooseSwitchFunction(int switchIndex, int itemId);

    bool switchFunctionEnabled(int switchIndex) const;
    bool favoritePresetEnabled() const;
    const std::string& description() const { return shownDescription; }

private:
    int auxInputId = 0;
    std::array<int, globalConfigChoices::switchFunctionCount> functionIds {};
    std::string shownDescription;
};

} // namespace calyra
