#pragma once

// The EQ model library, free of any window: the preset
// record, filter design, tone-stack models, response evaluation and the
// per-EQ state the plotters use. buildCurvePath is in CurvePath.h (target
// calyra_eq_curves, which needs juce::Path).

#include "eq/CoefficientList.h"
#include "eq/EqKind.h"
#include "eq/EqModeCombination.h"
#include "eq/FilterDesign.h"
#include "eq/ParametricEq.h"
#include "eq/PresetRecord.h"
#include "eq/PublishedResponses.h"
#include "eq/Response.h"
#include "eq/SimpleEq.h"
#include "eq/ToneStack.h"
#include "eq/VintageEq.h"
