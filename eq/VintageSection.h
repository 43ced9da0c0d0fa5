/*
 * Gives the three section positions as typed constants, 0 to 2, whose index() selects a
 * coefficient list.
 */
#pragma once

#include "eq/RecordIndex.h"

namespace calyra {

// One of the vintage EQ's three peaking sections.
class VintageSection : public RecordIndex<VintageSection, 3> {
public:
    static const VintageSection low;
    static const VintageSection mid;
    static const VintageSection high;

private:
    using Base = RecordIndex<VintageSection, 3>;
    // The constructor is private, so the base needs friendship to build the values.
    friend Base;
    explicit constexpr VintageSection(unsigned sectionIndex) noexcept
        : Base(sectionIndex)
    {
    }
};

// Defined outside the class, because a constexpr object needs its complete type.
inline constexpr VintageSection VintageSection::low = VintageSection::at<0>();
inline constexpr VintageSection VintageSection::mid = VintageSection::at<1>();
inline constexpr VintageSection VintageSection::high = VintageSection::at<2>();

} // namespace calyra
