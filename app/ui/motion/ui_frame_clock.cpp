#include "ui/motion/ui_frame_clock.h"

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

FrameClock* replacement = nullptr;

}  // namespace

FrameClock& uiFrameClock() {
  if (replacement) return *replacement;
  static QPointer<ClockHolder> holder;
  if (!holder) holder = new ClockHolder(QCoreApplication::instance());
  return holder->clock;
}

void setUiFrameClock(FrameClock* clock) { replacement = clock; }

}  // namespace tw::ui
