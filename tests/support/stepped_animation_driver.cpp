/*
 * Adds up the steps a test makes and has Qt advance its animations, counting elapsed time from the
 * latest start.
 */
#include "support/stepped_animation_driver.h"

namespace tw::test {

SteppedAnimationDriver::SteppedAnimationDriver() { install(); }

SteppedAnimationDriver::~SteppedAnimationDriver() { uninstall(); }

void SteppedAnimationDriver::start() {
  startedAt_ = elapsed_;
  QAnimationDriver::start();
}

void SteppedAnimationDriver::step(std::chrono::milliseconds delta) {
  elapsed_ += delta.count();
  advance();
}

}  // namespace tw::test
