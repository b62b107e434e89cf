// lerp: the straight blend of two numbers, shared by the motion and paint helpers.
#pragma once

namespace tw::ui {

constexpr double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace tw::ui
