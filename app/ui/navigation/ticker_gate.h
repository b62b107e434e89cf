// TickerGate: whether an item's animations may move: only while its page is the active one and
// its window is shown (not hidden, not minimised); tells its owner when that changes.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QQuickItem;
class QQuickWindow;

namespace tw::ui {

class TickerGate : public QObject {
  Q_OBJECT

 public:
  // `changed` is told the new answer after each change. An item not in a window yet counts as
  // shown. The owner keeps the gate and drops it before what `changed` touches.
  TickerGate(QQuickItem* item, std::function<void(bool enabled)> changed);

  bool enabled() const { return enabled_; }

 private:
  void followWindow(QQuickWindow* window);
  void sync();

  QQuickItem* item_;
  std::function<void(bool)> changed_;
  QPointer<QQuickWindow> window_;
  QMetaObject::Connection visible_, state_;
  bool enabled_ = true;
};

}  // namespace tw::ui
