/*
 * Turns a two-record index into named channels; the private constructor leaves creation to the
 * base it befriends.
 */
#pragma once

#include "eq/RecordIndex.h"

namespace calyra {

// One of the pedal's two channels.
class Channel : public RecordIndex<Channel, 2> {
public:
    static const Channel left;
    static const Channel right;

private:
    using Base = RecordIndex<Channel, 2>;
    friend Base;
    explicit constexpr Channel(unsigned channelIndex) noexcept
        : Base(channelIndex)
    {
    }
};

// Defined after the class, since a constexpr object needs its complete type.
inline constexpr Channel Channel::left = Channel::at<0>();
inline constexpr Channel Channel::right = Channel::at<1>();

} // namespace calyra
