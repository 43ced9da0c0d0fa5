/*
 * Refills a combo box and a matching name list from the local preset list file, logging each
 * skipped entry, so both hold the same names in the same order.
 */
#include "app/LocalPresetChoices.h"

#include "flows/LocalPresetList.h"

namespace calyra {

void LocalPresetChoices::reload(const std::string& listFile, calyra::StatusLog& log)
{
    box.clear(juce::dontSendNotification);
    nameList.clear();
    const calyra::LocalPresetEntries entries = calyra::LocalPresetList::load(listFile);
    for (const std::string& skipped : entries.skipped)
        log.logNow(calyra::StatusLog::Prefix::tight, "> Local preset list: " + skipped + ", skipped.");
    // Ids run from 1, since ComboBox keeps 0 for no selection, which clearChoice sets.
    for (const std::string& name : entries.names)
        box.addItem(juce::String(name), box.getNumItems() + 1);
    files = entries.fileCount;
    for (int item = 0; item < box.getNumItems(); ++item)
        nameList.add(box.getItemText(item));
}

void LocalPresetChoices::clearChoice()
{
    box.setSelectedId(0, juce::dontSendNotification);
}

} // namespace calyra
