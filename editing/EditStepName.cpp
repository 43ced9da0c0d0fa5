#include "editing/EditStepName.h"

#include <algorithm>
#include <array>
#include <vector>

namespace calyra {

namespace {

// One thing a step changed: a band's fields, or a thing of its own name.
struct Changed {
    int band = -1; // 0..4 for a band's fields
    std::vector<std::string> fields;
    std::string name;
};

void addBandField(std::vector<Changed>& changed, unsigned band, const char* field)
{
    auto found = std::find_if(
        changed.begin(), changed.end(), [band](const Changed& c) { return c.band == static_cast<int>(band); });
    if (found == changed.end()) {
        changed.push_back({ static_cast<int>(band), {}, {} });
        found = changed.end() - 1;
    }
    if (std::find(found->fields.begin(), found->fields.end(), field) == found->fields.end())
        found->fields.emplace_back(field);
}

void addName(std::vector<Changed>& changed, const std::string& name)
{
    if (std::none_of(changed.begin(), changed.end(), [&](const Changed& c) { return c.band < 0 && c.name == name; }))
        changed.push_back({ -1, {}, name });
}

// The fields in the order a person says them: frequency, gain, Q.
std::string bandWords(const Changed& band)
{
    const std::string number = "band " + std::to_string(band.band + 1);
    if (band.fields.size() == 1)
        return number + " " + band.fields[0];
    if (band.fields.size() == 2)
        return number + " " + band.fields[0] + " and " + band.fields[1];
    return number;
}

} // namespace

std::string EditStepName::between(const PresetRecord& before, const PresetRecord& after)
{
    static const std::array<const char*, PresetRecord::vintageSections> sections { "low", "mid", "high" };
    std::vector<Changed> changed;
    for (unsigned c = 0; c < PresetRecord::channels; ++c) {
        for (unsigned b = 0; b < PresetRecord::bands; ++b) {
            if (before.peqFrequency(c, b) != after.peqFrequency(c, b))
                addBandField(changed, b, "frequency");
            if (before.peqGain(c, b) != after.peqGain(c, b))
                addBandField(changed, b, "gain");
            if (before.peqQ(c, b) != after.peqQ(c, b))
                addBandField(changed, b, "Q");
            if (before.bandType(c, b) != after.bandType(c, b) || before.bandEnabled(c, b) != after.bandEnabled(c, b))
                addBandField(changed, b, "type");
        }
        for (unsigned k = 0; k < PresetRecord::knobs; ++k)
            if (before.simpleKnob(c, k) != after.simpleKnob(c, k))
                addName(changed, "simple EQ knob " + std::to_string(k + 1));
        for (unsigned k = 0; k < PresetRecord::vintageSections; ++k) {
            if (before.vintageFrequency(c, k) != after.vintageFrequency(c, k))
                addName(changed, std::string("vintage ") + sections[k] + " frequency");
            if (before.vintageGain(c, k) != after.vintageGain(c, k))
                addName(changed, std::string("vintage ") + sections[k] + " gain");
        }
    }
    if (before.eqMode() != after.eqMode())
        addName(changed, "EQ mode");
    if (before.channelsLinked() != after.channelsLinked())
        addName(changed, "channel link");
    if (before.simpleType() != after.simpleType())
        addName(changed, "simple EQ model");

    if (changed.empty())
        return "edit";
    if (changed.size() > 1)
        return std::to_string(changed.size()) + " changes";
    return changed[0].band >= 0 ? bandWords(changed[0]) : changed[0].name;
}

} // namespace calyra
