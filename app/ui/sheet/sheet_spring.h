// SheetSpring: the sheet's closed-form damped spring of natural frequency √(1000/3), and the launch
// rule that turns a release velocity into a start velocity and damping ratio.
#pragma once

#include "ui/navigation/route_animation.h"

namespace tw::ui {

// √(1000/3) per second.
constexpr double kSheetOmega = 18.257418583505537;

struct SheetLaunch {
  double ratio = 1;
  double velocity = 0;
};
// `distance`: signed distance still to travel to the target. Settling: the ratio falls from 1 to
// 0.8 for fast throws and the velocity is capped at 0.75 ω |distance|; presenting: ratio 1 and a
// cap of ω |distance|. A velocity away from the target (or none) starts from rest.
SheetLaunch sheetLaunch(bool settle, double distance, double velocity);

class SheetSpring final : public RouteSimulation {
 public:
  SheetSpring(double target, double ratio, double x0, double v0, double distanceTolerance,
              double velocityTolerance);

  double offset(double t) const;
  double x(double t) const override;
  double dx(double t) const override;
  bool isDone(double t) const override;

 private:
  double target_, ratio_, x0_, v0_, tolDistance_, tolVelocity_;
  double damped_ = 0;
};

}  // namespace tw::ui
