// The one Qt application of a test executable, offscreen with the software renderer, and an
// animation driver that tests step by hand.
#pragma once

#include <QAnimationDriver>
#include <QGuiApplication>

namespace tw::ui::test {

inline QGuiApplication& qtApp() {
  static int argc = 1;
  static char arg0[] = "test_ui_motion";
  static char* argv[] = {arg0, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  return *app;
}

// Qt's animations (ours and QML's) advance only when step() is called, by exactly that much.
class SteppedAnimationDriver final : public QAnimationDriver {
 public:
  SteppedAnimationDriver() { install(); }
  // Qt stops finished animations, and the driver, from the event loop too: let it, so that the
  // next test's driver starts from a clean timer.
  ~SteppedAnimationDriver() override {
    for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
    uninstall();
  }
  void step(int ms) {
    elapsed_ += ms;
    advance();
  }
  qint64 elapsed() const override { return elapsed_; }
  // Qt starts newly started animations, and the driver with them, from the event loop over a
  // couple of turns (queued calls that queue further calls): run those turns, without waiting.
  // True when the driver is running.
  bool startPending() {
    for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
    return isRunning();
  }

 private:
  qint64 elapsed_ = 0;
};

}  // namespace tw::ui::test
