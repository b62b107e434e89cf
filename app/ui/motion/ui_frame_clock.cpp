/*
 * Finds the frame clock to use: an installed one first, then the one kept by the application
 * object, which is created on first request.
 */
#include "ui/motion/ui_frame_clock.h"

#include <QCoreApplication>
#include <QObject>
#include <stdexcept>

#include "platform/async/installed.h"
#include "ui/kit/direct_child.h"
#include "ui/motion/animation_driver_frame_clock.h"

namespace tw::ui {

namespace {

// The application's child, so that the clock's animation goes before Qt's animation timer.
class ClockHolder final : public QObject {
 public:
  explicit ClockHolder(QObject* parent) : QObject(parent) {}
  AnimationDriverFrameClock clock;
};

}  // namespace

FrameClock& uiFrameClock() {
  // Checked before the application object, so an installed clock works without one.
  if (FrameClock* installed = Installed<FrameClock>::current()) return *installed;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) throw std::logic_error("the frame clock needs the application object");
  // Looking among the application's children instead of keeping a static pointer ties the clock to
  // the current application.
  if (auto* holder = directChild<ClockHolder>(app)) return holder->clock;
  return (new ClockHolder(app))->clock;
}

}  // namespace tw::ui
