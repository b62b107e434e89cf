// StatusSwipeArea: the mouse swipe of a toast that lets clicks through. While `passThrough` is
// set a press on the area is not taken: it reaches whatever lies beneath (a toast faded aside
// must not hide the button under it). Only once that press moves sideways beyond the drag
// threshold does the area take the pointer over, from the item beneath too (which then does
// not click), and report the swipe until the button is let go.
#pragma once

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QMouseEvent;

namespace tw {

class StatusSwipeArea : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool passThrough READ passThrough WRITE setPassThrough NOTIFY passThroughChanged FINAL)
  // True from the moment the swipe is taken over until it is let go or cancelled.
  Q_PROPERTY(bool active READ active NOTIFY activeChanged FINAL)
  // Scene pixels along x since the press; the card itself moves, so never item coordinates.
  Q_PROPERTY(double translation READ translation NOTIFY translationChanged FINAL)

 public:
  explicit StatusSwipeArea(QQuickItem* parent = nullptr);
  ~StatusSwipeArea() override;

  bool passThrough() const { return passThrough_; }
  void setPassThrough(bool on);
  bool active() const { return active_; }
  double translation() const { return translation_; }

 signals:
  void passThroughChanged();
  void activeChanged();
  void translationChanged();
  // The swipe ended: let go with this horizontal velocity (px/s), or 0 when cancelled.
  void released(double velocity);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseUngrabEvent() override;

 private:
  void watch(QQuickWindow* window);
  // Looks at a press or move before the window delivers it; takes the pointer over once a
  // tracked press becomes a sideways drag.
  void look(QMouseEvent* event);
  void finish(double velocity);
  void setTranslation(double x);

  QPointer<QQuickWindow> window_;
  bool passThrough_ = false;
  bool tracking_ = false;  // a press that began on the area, not yet a swipe
  bool active_ = false;
  QPointF pressScene_;
  double translation_ = 0;
  double velocity_ = 0;
  quint64 lastMove_ = 0;  // event time (ms) of the last move taken
};

}  // namespace tw
