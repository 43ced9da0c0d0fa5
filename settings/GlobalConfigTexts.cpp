/*
 * Supplies the titles and help lines of page one from a table built on the first call and returned
 * by reference; unused help lines are empty strings, not null, so both can be read without a
 * check.
 */
#include "settings/GlobalConfigTexts.h"

namespace calyra::globalConfigTexts {

const std::array<Section, sectionCount>& pageOneSections()
{
    static const std::array<Section, sectionCount> sections { {
        { "Preset access", { "Highest preset location accessible", "via the on-board footswitch." } },
        { "I/O routing", { "", "" } },
        { "Power-up state", { "", "" } },
        { "Power-up preset", { "", "" } },
        { "Favorite preset", { "Use an external switch to call", "your favorite preset (see Page 2)." } },
        { "MIDI channel", { "", "" } },
        { "MIDI out pins", { "Tip active a.k.a. DIN-5 to TRS type-B.", "Ring active a.k.a. DIN-5 to TRS type-A." } },
    } };
    return sections;
}

} // namespace calyra::globalConfigTexts
