// rubberBand: how far a surface follows a pull of distance d when it can never go beyond r.
#pragma once

namespace tw::ui {

// sign(d)·r·(1 − 1/(0.55·|d|/r + 1)): 0 at 0, slope 0.55 near zero, approaching ±r without
// reaching it. A non-finite distance or reach, or a reach that is not positive, gives 0.
double rubberBand(double distance, double reach);

}  // namespace tw::ui
