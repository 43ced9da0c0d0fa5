#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>

namespace calyra {

// Normalised filter coefficients in single precision (biquads and tone
// stacks): the first ⌈n/2⌉ values are b0.., the rest a1.. (a0 = 1 has been
// divided out).
// 5 values for a biquad, 7 for a third-order and 9 for a fourth-order section.
// Fixed storage, so a list is overwritten in place without allocating.
class CoefficientList {
public:
    static constexpr std::size_t capacity = 9;

    CoefficientList() noexcept = default;
    explicit CoefficientList(std::size_t initialCount) noexcept { resize(initialCount); }
    CoefficientList(std::initializer_list<float> init) noexcept
    {
        for (float v : init)
            if (count < capacity)
                values[count++] = v;
    }

    std::size_t size() const noexcept { return count; }
    bool empty() const noexcept { return count == 0; }
    // Sizes above the capacity are limited to it; new entries are 0.
    void resize(std::size_t newCount) noexcept
    {
        newCount = newCount > capacity ? capacity : newCount;
        for (std::size_t i = count; i < newCount; ++i)
            values[i] = 0.0f;
        count = newCount;
    }

    // The count of numerator coefficients b0..b(m−1): m = ⌈n/2⌉, as the
    // response evaluation splits a list.
    std::size_t numeratorCount() const noexcept { return (count + 1) / 2; }

    float& operator[](std::size_t i) noexcept { return values[i]; }
    float operator[](std::size_t i) const noexcept { return values[i]; }
    const float* data() const noexcept { return values.data(); }
    float* data() noexcept { return values.data(); }
    const float* begin() const noexcept { return values.data(); }
    const float* end() const noexcept { return values.data() + count; }

    bool operator==(const CoefficientList& other) const noexcept
    {
        if (count != other.count)
            return false;
        for (std::size_t i = 0; i < count; ++i)
            if (values[i] != other.values[i])
                return false;
        return true;
    }
    bool operator!=(const CoefficientList& other) const noexcept { return !(*this == other); }

private:
    std::array<float, capacity> values {};
    std::size_t count = 0;
};

} // namespace calyra
