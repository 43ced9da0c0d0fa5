/*
 * Gives the simple EQ's three knobs a type of their own, with indices 0, 1 and 2 for bass, mid and
 * treble.
 */
#pragma once

#include "eq/RecordIndex.h"

namespace calyra {

// One of the simple EQ's three knobs.
class SimpleKnob : public RecordIndex<SimpleKnob, 3> {
public:
    static const SimpleKnob bass;
    static const SimpleKnob mid;
    static const SimpleKnob treble;

private:
    using Base = RecordIndex<SimpleKnob, 3>;
    friend Base;
    explicit constexpr SimpleKnob(unsigned knobIndex) noexcept
        : Base(knobIndex)
    {
    }
};

// Defined after the class because a constexpr object needs a complete type.
inline constexpr SimpleKnob SimpleKnob::bass = SimpleKnob::at<0>();
inline constexpr SimpleKnob SimpleKnob::mid = SimpleKnob::at<1>();
inline constexpr SimpleKnob SimpleKnob::treble = SimpleKnob::at<2>();

} // namespace calyra
