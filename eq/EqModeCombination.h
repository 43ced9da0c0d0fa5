#pragma once

#include "eq/EqKind.h"

namespace calyra {

// Which EQs an EQ mode (bits 0-2 of modeWord) runs and how their responses
// multiply:
//   mode 0 "Parametric EQ"               parametric alone
//   mode 1 "Simple EQ"                   simple alone
//   mode 2 "Pultec EQ"                   vintage alone
//   mode 3 "Simple EQ + Parametric EQ"   simple × parametric
//   mode 4 "Pultec EQ + Parametric EQ"   vintage × parametric
// Modes 5..7 are not defined; they run nothing.
class EqModeCombination {
public:
    static constexpr unsigned modeCount = 5;

    explicit EqModeCombination(unsigned mode) noexcept
        : eqMode(mode)
    {
    }

    unsigned mode() const noexcept { return eqMode; }
    bool defined() const noexcept { return eqMode < modeCount; }

    bool uses(EqKind eq) const noexcept;
    // Modes 3 and 4: the parametric EQ follows a second EQ, and each of the
    // two draws the product of both responses.
    bool combined() const noexcept { return eqMode == 3 || eqMode == 4; }
    // The EQ the parametric one multiplies with in a combined mode (simple
    // in mode 3, vintage in mode 4); the mode's own EQ otherwise.
    EqKind leadEq() const noexcept;
    // Whether the display of `eq` is multiplied by the published response
    // of `other` in this mode.
    bool multiplies(EqKind eq, EqKind other) const noexcept;

private:
    unsigned eqMode;
};

} // namespace calyra
