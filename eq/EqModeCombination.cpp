/*
 * Answers which EQs a mode runs and which responses multiply each other, from the mode number
 * alone. Undefined modes use nothing, so they multiply nothing either.
 */
#include "eq/EqModeCombination.h"

namespace calyra {

bool EqModeCombination::uses(EqKind eq) const noexcept
{
    switch (eqMode) {
    case 0:
        return eq == EqKind::parametric;
    case 1:
        return eq == EqKind::simple;
    case 2:
        return eq == EqKind::vintage;
    case 3:
        return eq == EqKind::parametric || eq == EqKind::simple;
    case 4:
        return eq == EqKind::parametric || eq == EqKind::vintage;
    default:
        return false;
    }
}

EqKind EqModeCombination::leadEq() const noexcept
{
    switch (eqMode) {
    case 1:
    case 3:
        return EqKind::simple;
    case 2:
    case 4:
        return EqKind::vintage;
    // Modes 5 to 7 also land here, although uses() is false for the parametric EQ in them.
    default:
        return EqKind::parametric;
    }
}

bool EqModeCombination::multiplies(EqKind eq, EqKind other) const noexcept
{
    // Mode 3 pairs parametric and simple both ways; vintage fails uses().
    if (!combined() || eq == other || !uses(eq) || !uses(other))
        return false;
    return true;
}

} // namespace calyra
