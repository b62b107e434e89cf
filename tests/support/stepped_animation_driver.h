// SteppedAnimationDriver: the animation clock of every QML animation in a view test, moved only by
// the test, so animations run on virtual time.
#pragma once

#include <QAnimationDriver>
#include <chrono>

namespace tw::test {

// Installed while it exists (replacing Qt's wall-clock driver) and removed when destroyed.
class SteppedAnimationDriver : public QAnimationDriver {
 public:
  SteppedAnimationDriver();
  ~SteppedAnimationDriver() override;

  // Moves the clock forward and lets every running animation take that step.
  void step(std::chrono::milliseconds delta);
  // Since the driver last started: Qt's timer adds this to the time it started at.
  qint64 elapsed() const override { return elapsed_ - startedAt_; }

 protected:
  void start() override;

 private:
  qint64 elapsed_ = 0;
  qint64 startedAt_ = 0;
};

}  // namespace tw::test
