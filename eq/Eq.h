#pragma once

// The EQ model library, free of any window: the preset
// record, filter design, tone-stack models, response evaluation and the
// per-EQ state the plotters use. buildCurvePath is in CurvePath.h (target
// calyra_eq_curves, which needs juce::Path).

#include "CoefficientList.h"
#include "EqModels.h"
#include "FilterDesign.h"
#include "PresetRecord.h"
#include "Response.h"
#include "ToneStack.h"
