#pragma once

#include "eq/RecordIndex.h"

namespace calyra {

// One of the parametric EQ's five bands, 0..4 here and 1..5 to the user.
class Band : public RecordIndex<Band, 5> {
private:
    using Base = RecordIndex<Band, 5>;
    friend Base;
    explicit constexpr Band(unsigned bandIndex) noexcept
        : Base(bandIndex)
    {
    }
};

} // namespace calyra
