/*
 * Checks the index types that address a channel, band, vintage section or simple knob: which
 * numbers they accept, the order in which they enumerate and the numbers behind their named
 * values. A table of offered numbers drives one parameterised test, with a function template
 * turning each index type into the same plain signature. Acceptance matters because record offsets
 * are computed from these indices.
 */
#include "eq/Band.h"
#include "eq/Channel.h"
#include "eq/SimpleKnob.h"
#include "eq/VintageSection.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace calyra {
namespace {

// A number offered to one kind of place, and the place it names, if any.
struct OfferedNumber {
    const char* name;
    // A plain function pointer hides the index type, so one table can hold cases for all four
    // types.
    std::optional<unsigned> (*offer)(unsigned number);
    unsigned number;
    bool accepted;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the object's raw bytes.
void PrintTo(const OfferedNumber& c, std::ostream* out)
{
    *out << c.name;
}

template <typename Index> std::optional<unsigned> offerTo(unsigned number)
{
    // Going through the index type and back to a number shows a value that was accepted but
    // altered on the way.
    const std::optional<Index> place = Index::fromIndex(number);
    return place ? std::optional<unsigned>(place->index()) : std::nullopt;
}

class CheckedPlaces : public ::testing::TestWithParam<OfferedNumber> { };

TEST_P(CheckedPlaces, NameAPlaceOnlyInsideTheRecord)
{
    const OfferedNumber& c = GetParam();
    const std::optional<unsigned> place = c.offer(c.number);
    if (c.accepted)
        EXPECT_EQ(place, std::optional<unsigned>(c.number));
    else
        EXPECT_FALSE(place.has_value());
}

// Cases sit on both sides of each limit, such as 4 and 5 for bands. UINT_MAX would expose a check
// that narrows or wraps the number first. Case names become test names, so they must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Numbers, CheckedPlaces,
    ::testing::Values(OfferedNumber { "LeftChannel", offerTo<Channel>, 0, true },
        OfferedNumber { "RightChannel", offerTo<Channel>, 1, true },
        OfferedNumber { "ThirdChannelRefused", offerTo<Channel>, 2, false },
        OfferedNumber { "HugeChannelRefused", offerTo<Channel>, UINT_MAX, false },
        OfferedNumber { "FirstBand", offerTo<Band>, 0, true }, OfferedNumber { "FifthBand", offerTo<Band>, 4, true },
        OfferedNumber { "SixthBandRefused", offerTo<Band>, 5, false },
        OfferedNumber { "HugeBandRefused", offerTo<Band>, UINT_MAX, false },
        OfferedNumber { "HighVintageSection", offerTo<VintageSection>, 2, true },
        OfferedNumber { "FourthVintageSectionRefused", offerTo<VintageSection>, 3, false },
        OfferedNumber { "TrebleKnob", offerTo<SimpleKnob>, 2, true },
        OfferedNumber { "FourthSimpleKnobRefused", offerTo<SimpleKnob>, 3, false }),
    [](const ::testing::TestParamInfo<OfferedNumber>& caseInfo) { return std::string(caseInfo.param.name); });

template <typename Index> std::vector<unsigned> numbersOfAll()
{
    std::vector<unsigned> numbers;
    for (const Index place : Index::all())
        numbers.push_back(place.index());
    return numbers;
}

TEST(RecordIndex, AllPlacesComeInOrder)
{
    EXPECT_EQ(numbersOfAll<Channel>(), (std::vector<unsigned> { 0, 1 }));
    EXPECT_EQ(numbersOfAll<Band>(), (std::vector<unsigned> { 0, 1, 2, 3, 4 }));
    EXPECT_EQ(numbersOfAll<VintageSection>(), (std::vector<unsigned> { 0, 1, 2 }));
    EXPECT_EQ(numbersOfAll<SimpleKnob>(), (std::vector<unsigned> { 0, 1, 2 }));
}

TEST(RecordIndex, NamedPlacesAreTheirNumbers)
{
    EXPECT_EQ(Channel::left.index(), 0u);
    EXPECT_EQ(Channel::right.index(), 1u);
    EXPECT_EQ(VintageSection::low.index(), 0u);
    EXPECT_EQ(VintageSection::high.index(), 2u);
    EXPECT_EQ(SimpleKnob::bass.index(), 0u);
    EXPECT_EQ(SimpleKnob::treble.index(), 2u);
    EXPECT_EQ(Band::at<3>().index(), 3u);
    // Maps a vintage section to the band with the same index, the middle section to band 2; the
    // vintage design takes its Q from that band.
    EXPECT_EQ(Band::samePlaceAs(VintageSection::mid), Band::at<1>());
}

} // namespace
} // namespace calyra
