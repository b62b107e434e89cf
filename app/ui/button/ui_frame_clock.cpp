#include "ui/button/ui_frame_clock.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#include "ui/motion/animation_driver_frame_clock.h"

namespace tw::ui {

namespace {

// Parented to the application so that the clock's animation goes before Qt's animation timer.
class ClockHolder final : public QObject {
 public:
  explicit ClockHolder(QObject* parent) : QObject(parent) {}
  AnimationDriverFrameClock clock;
};

}  // namespace

FrameClock& uiFrameClock() {
  static QPointer<ClockHolder> holder;
  if (!holder) holder = new ClockHolder(QCoreApplication::instance());
  return holder->clock;
}

}  // namespace tw::ui
