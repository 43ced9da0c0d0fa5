/*
 * Checks, for one mode number at a time, which equalisers run, which one leads and which pairs are
 * multiplied. Both tests draw on the same table, so a new row is covered by each of them.
 */
#include "eq/EqModeCombination.h"

#include <gtest/gtest.h>

#include <ostream>

namespace calyra {
namespace {

struct ModeCase {
    unsigned mode;
    const char* name;
    bool parametric, simple, vintage;
    bool combined;
    // In a combined mode this is the partner of the parametric one; undefined modes still report
    // parametric.
    EqKind lead;
};

void PrintTo(const ModeCase& c, std::ostream* os)
{
    *os << c.name;
}

class EqModeCombinationTable : public ::testing::TestWithParam<ModeCase> { };

TEST_P(EqModeCombinationTable, RunsTheEqsOfItsMode)
{
    const ModeCase& c = GetParam();
    const EqModeCombination modes(c.mode);
    // Modes 0 to 4 are defined. Rows 5 and 7 cover numbers past the end, which run nothing.
    EXPECT_EQ(modes.defined(), c.mode < 5);
    EXPECT_EQ(modes.uses(EqKind::parametric), c.parametric);
    EXPECT_EQ(modes.uses(EqKind::simple), c.simple);
    EXPECT_EQ(modes.uses(EqKind::vintage), c.vintage);
    EXPECT_EQ(modes.combined(), c.combined);
    EXPECT_EQ(modes.leadEq(), c.lead);
}

TEST_P(EqModeCombinationTable, MultipliesOnlyTheTwoEqsOfACombinedMode)
{
    const ModeCase& c = GetParam();
    const EqModeCombination modes(c.mode);
    const EqKind all[] = { EqKind::parametric, EqKind::simple, EqKind::vintage };
    // Tries all nine ordered pairs, so both directions and an equaliser with itself are covered.
    // In mode 3 only parametric by simple and simple by parametric may be true.
    for (EqKind a : all) {
        for (EqKind b : all) {
            const bool expected = c.combined && a != b && modes.uses(a) && modes.uses(b);
            EXPECT_EQ(modes.multiplies(a, b), expected)
                << static_cast<unsigned>(a) << " by " << static_cast<unsigned>(b);
        }
    }
    // The expectation above leans on uses(), so an error there could hide one in multiplies().
    // This check takes the pair from the table instead.
    if (c.combined) {
        EXPECT_TRUE(modes.multiplies(EqKind::parametric, c.lead));
        EXPECT_TRUE(modes.multiplies(c.lead, EqKind::parametric));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, EqModeCombinationTable,
    ::testing::Values(ModeCase { 0, "Parametric", true, false, false, false, EqKind::parametric },
        ModeCase { 1, "Simple", false, true, false, false, EqKind::simple },
        ModeCase { 2, "Pultec", false, false, true, false, EqKind::vintage },
        ModeCase { 3, "SimplePlusParametric", true, true, false, true, EqKind::simple },
        ModeCase { 4, "PultecPlusParametric", true, false, true, true, EqKind::vintage },
        ModeCase { 5, "Undefined5", false, false, false, false, EqKind::parametric },
        ModeCase { 7, "Undefined7", false, false, false, false, EqKind::parametric }),
    [](const ::testing::TestParamInfo<ModeCase>& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace calyra
