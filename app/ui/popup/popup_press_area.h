// PopupPressArea: the press of a popup anchor box. The popup opens on the pointer down (100 ms
// later inside a scrollable, or on an earlier release); the same press can slide into the menu
// and pick a row on release. While the popup shows, the anchor is hidden behind its snapshot.
#pragma once

#include <QColor>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QSharedPointer>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "platform/async/timer.h"
#include "ui/popup/common_popup_route.h"

class QQuickItemGrabResult;

namespace tw::ui {

class PopupPressArea : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQmlComponent* popup READ popup WRITE setPopup NOTIFY changed FINAL)
  Q_PROPERTY(int placement READ placement WRITE setPlacement NOTIFY changed FINAL)
  // The control the popup grows out of; its snapshot travels with the popup.
  Q_PROPERTY(QQuickItem* anchorItem READ anchorItem WRITE setAnchorItem NOTIFY changed FINAL)
  // False for a disabled control: a press then opens nothing.
  Q_PROPERTY(bool targetEnabled READ targetEnabled WRITE setTargetEnabled NOTIFY changed FINAL)
  Q_PROPERTY(QColor sourceColor READ sourceColor WRITE setSourceColor NOTIFY changed FINAL)
  Q_PROPERTY(bool hidden READ hidden NOTIFY hiddenChanged FINAL)
  Q_PROPERTY(bool isOpen READ isOpen NOTIFY openChanged FINAL)
  Q_PROPERTY(tw::ui::CommonPopupRoute* route READ route NOTIFY openChanged FINAL)

 public:
  static constexpr std::chrono::milliseconds kScrollableDelay{100};

  explicit PopupPressArea(QQuickItem* parent = nullptr);
  ~PopupPressArea() override;

  QQmlComponent* popup() const { return popup_; }
  void setPopup(QQmlComponent* popup);
  int placement() const { return static_cast<int>(placement_); }
  void setPlacement(int placement);
  QQuickItem* anchorItem() const { return anchorItem_; }
  void setAnchorItem(QQuickItem* item);
  bool targetEnabled() const { return targetEnabled_; }
  void setTargetEnabled(bool enabled);
  QColor sourceColor() const { return sourceColor_; }
  void setSourceColor(const QColor& color);
  bool hidden() const { return hidden_; }
  bool isOpen() const { return route_ != nullptr; }
  CommonPopupRoute* route() const { return route_; }

  // Opens the popup (a tap, a key); nothing while it is open.
  Q_INVOKABLE void open();

 signals:
  void changed();
  void hiddenChanged();
  void openChanged();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseUngrabEvent() override;

 private:
  bool canOpen() const;
  bool insideScrollable() const;
  void firePress();
  void resetPress();
  void captureSource();
  void setHidden(bool hidden);
  std::optional<QRectF> sourceRect() const;

  QPointer<QQmlComponent> popup_;
  PopupPlacement placement_ = PopupPlacement::overAnchorEnd;
  QPointer<QQuickItem> anchorItem_;
  bool targetEnabled_ = true;
  QColor sourceColor_ = Qt::transparent;
  bool hidden_ = false;
  QPointer<CommonPopupRoute> route_;
  QSharedPointer<QQuickItemGrabResult> grab_;
  // The anchor whose glass is kept out of frames while its image is taken.
  QPointer<QQuickItem> bare_;
  void releaseBare();
  // While the popup is open, a resized window moves the anchor: read it again after the frame
  // (one read pending at most) and hand a changed rectangle to the route.
  void retrackAnchor();
  // After each frame while open: a moved anchor takes the popup with it.
  void followAnchor();
  bool retrackPending_ = false;
  QMetaObject::Connection resizeWatch_[3];

  // The press being tracked.
  bool tracking_ = false;
  bool pressed_ = false;  // the popup opened for it
  bool dragged_ = false;
  QPointF downScene_;
  async::Timer delay_;
};

}  // namespace tw::ui
