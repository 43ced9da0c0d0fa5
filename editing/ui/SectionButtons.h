#pragma once

#include "editing/EditingModel.h"
#include "editing/ui/ModelSubscription.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace calyra {

// The section buttons above the EQ pages. A single EQ mode shows one button
// titled with its EQ ("PARAEQ", "SIMPLEQ" or "PULTEQ"); a combined mode shows
// "PARAEQ" and the other EQ's title side by side, the one whose page is shown
// on, and a click switches between the two pages.
class SectionButtons : public juce::Component {
public:
    static constexpr const char* componentId = "sectionButtons";
    static constexpr const char* parametricSectionButtonId = "parametricSectionButton";
    static constexpr const char* otherSectionButtonId = "otherSectionButton";
    static constexpr const char* singleSectionButtonId = "singleSectionButton";

    explicit SectionButtons(EditingModel& model);

    juce::TextButton parametricSectionButton { "PARAEQ" };
    juce::TextButton otherSectionButton;
    juce::TextButton singleSectionButton;

    void resized() override;

private:
    void showSections();

    EditingModel& model;
    ModelSubscription subscription;
};

} // namespace calyra
