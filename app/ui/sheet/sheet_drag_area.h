// SheetDragArea: the body of a snap sheet: it takes vertical drags past the pan slop for the
// sheet, hands them to a list inside while the list is scrolled away from its top (and back),
// and turns wheel steps into one stop per pause of 500 ms.
#pragma once

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <deque>

#include "ui/sheet/snap_sheet_model.h"

namespace tw::ui {

class SheetDragArea : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(tw::ui::SnapSheetModel* model READ model WRITE setModel NOTIFY modelChanged FINAL)
  // A Flickable inside the sheet whose drags the sheet shares, or null.
  Q_PROPERTY(QQuickItem* scrollView READ scrollView WRITE setScrollView NOTIFY modelChanged FINAL)
  Q_PROPERTY(bool active READ active NOTIFY activeChanged FINAL)

 public:
  static constexpr double kMouseSlop = 2;
  static constexpr double kTouchSlop = 18;
  static constexpr quint64 kWheelPauseMs = 500;

  explicit SheetDragArea(QQuickItem* parent = nullptr);

  SnapSheetModel* model() const { return model_; }
  void setModel(SnapSheetModel* model);
  QQuickItem* scrollView() const { return scrollView_; }
  void setScrollView(QQuickItem* view);
  bool active() const { return active_; }

 signals:
  void modelChanged();
  void activeChanged();

 protected:
  bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseUngrabEvent() override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void press(QMouseEvent* event);
  bool move(QMouseEvent* event);
  void release(QMouseEvent* event);
  bool contentAtTop() const;
  void scrollContent(double by);
  double velocity() const;

  QPointer<SnapSheetModel> model_;
  QPointer<QQuickItem> scrollView_;
  bool tracking_ = false;
  bool active_ = false;
  bool beganAtTop_ = true;
  double slop_ = kMouseSlop;
  QPointF start_;
  double lastY_ = 0;
  quint64 lastWheel_ = 0;
  bool hadWheel_ = false;
  std::deque<std::pair<quint64, double>> samples_;
};

}  // namespace tw::ui
