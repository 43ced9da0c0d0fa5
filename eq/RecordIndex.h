#pragma once

#include <array>
#include <optional>
#include <utility>

namespace calyra {

// One of the `Count` places of a kind in the preset record (a channel, a
// parametric band, a vintage section, a simple-EQ knob). A value always
// names a place that exists: a number becomes one only through fromIndex,
// which refuses a number out of range, so the record's accessors need no
// range checks. `Index` is the kind itself, built on this template.
template <typename Index, unsigned Count> class RecordIndex {
public:
    static constexpr unsigned count = Count;

    // The place `Number` (0-based), checked when the program is built.
    template <unsigned Number> static constexpr Index at() noexcept
    {
        static_assert(Number < Count, "the record has no such place");
        return Index(Number);
    }

    // The place `number` (0-based); nothing when the record has no such place.
    static constexpr std::optional<Index> fromIndex(unsigned number) noexcept
    {
        if (number >= Count)
            return std::nullopt;
        return Index(number);
    }

    // Every place of the kind, in order.
    static constexpr std::array<Index, Count> all() noexcept
    {
        return allOf(std::make_integer_sequence<unsigned, Count> {});
    }

    // The place of this kind at the same position as `other`, of a kind
    // with no more places than this one.
    template <typename Narrower> static constexpr Index samePlaceAs(Narrower other) noexcept
    {
        static_assert(Narrower::count <= Count, "the other kind has places this one has not");
        return Index(other.index());
    }

    // The 0-based number, for offsets, tables and texts.
    constexpr unsigned index() const noexcept { return number; }

    constexpr bool operator==(const RecordIndex& other) const noexcept { return number == other.number; }
    constexpr bool operator!=(const RecordIndex& other) const noexcept { return number != other.number; }

protected:
    explicit constexpr RecordIndex(unsigned checkedNumber) noexcept
        : number(checkedNumber)
    {
    }

private:
    template <unsigned... Numbers>
    static constexpr std::array<Index, Count> allOf(std::integer_sequence<unsigned, Numbers...>) noexcept
    {
        return { { Index(Numbers)... } };
    }

    unsigned number;
};

} // namespace calyra
