#pragma once

#include "app/session.h"

namespace kq {

// The answer to the central-phase question: which phase stands in the middle of the axis.
enum class CentralPhase {
    HalfInMiddle = 1,  // phase 0.0 to 1.0 across the axis
    ZeroInMiddle = 2,  // phase -0.5 to +0.5 across the axis
};

// The phase added to every folded observation for a central phase: 0 or 0.5.
float phase_shift(CentralPhase central_phase);

// Where an observation falls across the phase axis, from 0 (left) to 1 (right): the
// fraction of the cycles since the epoch (negative before it), plus the shift, brought
// back into the axis once from each side. The Julian Date, the epoch and the period are
// doubles, the phase a single-precision real. A period of 0 is "Division by zero".
float phase_position(double jd, double epoch, double period, float shift);

// The menu's phase diagram: magnitude against phase, folded with the header's epoch and
// period.
void draw_phase_diagram(Session& session);

}  // namespace kq
