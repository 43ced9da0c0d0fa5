/*
 * Names an undo step by comparing the records on either side of it. Differences are gathered over
 * both channels into a list in which each band or other control appears once. One entry is then
 * spelled out, several become a count, and none gives a general word.
 */
#include "editing/EditStepName.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace calyra {

namespace {

// One thing a step changed: a band's fields, or a thing of its own name.
struct Changed {
    std::optional<Band> band; // for a band's fields
    std::vector<std::string> fields;
    std::string name;
};

void addBandField(std::vector<Changed>& changed, Band band, const char* field)
{
    // Entries without a band never match, because an empty optional is unequal to any band.
    auto found = std::find_if(changed.begin(), changed.end(), [band](const Changed& c) { return c.band == band; });
    if (found == changed.end()) {
        changed.push_back({ band, {}, {} });
        // Adding an entry may move the vector's storage, so the iterator is taken again.
        found = changed.end() - 1;
    }
    // A linked edit can change the same field on both channels; the field is still named once.
    if (std::find(found->fields.begin(), found->fields.end(), field) == found->fields.end())
        found->fields.emplace_back(field);
}

void addName(std::vector<Changed>& changed, const std::string& name)
{
    // Band entries are passed over, as their name is empty and their fields carry the words.
    if (std::none_of(changed.begin(), changed.end(), [&](const Changed& c) { return !c.band && c.name == name; }))
        changed.push_back({ std::nullopt, {}, name });
}

// The fields in the order a person says them: frequency, gain, Q.
std::string bandWords(const Changed& band)
{
    // Bands are counted from 1 for the reader: index 0 is "band 1".
    const std::string number = "band " + std::to_string(band.band->index() + 1);
    if (band.fields.size() == 1)
        return number + " " + band.fields[0];
    if (band.fields.size() == 2)
        return number + " " + band.fields[0] + " and " + band.fields[1];
    // Three or four changed fields would read as a long list, so the band alone is named.
    return number;
}

} // namespace

std::string EditStepName::between(const PresetRecord& before, const PresetRecord& after)
{
    // Indexed by vintage section, so the order must match the section indices.
    static const std::array<const char*, VintageSection::count> sections { "low", "mid", "high" };
    std::vector<Changed> changed;
    // Channels are not told apart in the name: a gain change of band 2 on left and right gives one
    // entry, "band 2 gain".
    for (const Channel c : Channel::all()) {
        for (const Band b : Band::all()) {
            // The order of these checks sets the order of the words when one channel changed.
            // Frequency and gain of the second band give "band 2 frequency and gain".
            if (before.peqFrequency(c, b) != after.peqFrequency(c, b))
                addBandField(changed, b, "frequency");
            if (before.peqGain(c, b) != after.peqGain(c, b))
                addBandField(changed, b, "gain");
            if (before.peqQ(c, b) != after.peqQ(c, b))
                addBandField(changed, b, "Q");
            // Switching a band on or off counts as a change of type, so doing both still gives one
            // field.
            if (before.bandType(c, b) != after.bandType(c, b) || before.bandEnabled(c, b) != after.bandEnabled(c, b))
                addBandField(changed, b, "type");
        }
        for (const SimpleKnob k : SimpleKnob::all())
            if (before.simpleKnob(c, k) != after.simpleKnob(c, k))
                addName(changed, "simple EQ knob " + std::to_string(k.index() + 1));
        for (const VintageSection k : VintageSection::all()) {
            if (before.vintageFrequency(c, k) != after.vintageFrequency(c, k))
                addName(changed, std::string("vintage ") + sections[k.index()] + " frequency");
            if (before.vintageGain(c, k) != after.vintageGain(c, k))
                addName(changed, std::string("vintage ") + sections[k.index()] + " gain");
        }
    }
    if (before.eqMode() != after.eqMode())
        addName(changed, "EQ mode");
    if (before.channelsLinked() != after.channelsLinked())
        addName(changed, "channel link");
    if (before.simpleType() != after.simpleType())
        addName(changed, "simple EQ model");

    // Reached when the records are equal, or differ only in something not compared above.
    if (changed.empty())
        return "edit";
    // Counts entries, not fields: frequency and gain of band 1 plus the gain of band 3 give "2
    // changes".
    if (changed.size() > 1)
        return std::to_string(changed.size()) + " changes";
    return changed[0].band ? bandWords(changed[0]) : changed[0].name;
}

} // namespace calyra
