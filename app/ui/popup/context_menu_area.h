// ContextMenuArea: opens a context menu below the point where it was asked for: a secondary
// click, a touch or stylus long press, the Menu key or Shift+F10 (under the whole row), or in
// remote-control mode a select key held for half a second.
#pragma once

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

#include "platform/async/timer.h"
#include "ui/popup/common_popup_route.h"

namespace tw::ui {

class ContextMenuArea : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQmlComponent* popup READ popup WRITE setPopup NOTIFY changed FINAL)
  // False when the region has no items, or its row is being dragged: nothing opens then and an
  // open menu closes.
  Q_PROPERTY(bool active READ active WRITE setActive NOTIFY changed FINAL)
  Q_PROPERTY(bool isOpen READ isOpen NOTIFY openChanged FINAL)
  // Bind to LayoutMirroring.enabled: the row's start corner is then on the right.
  Q_PROPERTY(bool mirrored READ mirrored WRITE setMirrored NOTIFY changed FINAL)

 public:
  static constexpr std::chrono::milliseconds kLongPress{500};

  explicit ContextMenuArea(QQuickItem* parent = nullptr);
  ~ContextMenuArea() override;

  QQmlComponent* popup() const { return popup_; }
  void setPopup(QQmlComponent* popup);
  bool active() const { return active_; }
  void setActive(bool active);
  bool isOpen() const { return route_ != nullptr; }
  bool mirrored() const { return mirrored_; }
  void setMirrored(bool mirrored);

  // At a point in this item's coordinates; `avoid` keeps the region itself clear.
  Q_INVOKABLE void openAt(QPointF position, bool avoid = false);
  // Below the region's bottom-start corner, the region kept clear.
  Q_INVOKABLE void openAtRow();
  Q_INVOKABLE void closeMenu();
  // The Menu key and Shift+F10; true when the event was the region's.
  bool handleKey(QKeyEvent* event);
  // A remote select key on the focused element inside the region: a hold opens the menu and
  // its release activates nothing; a short press reaches the element as usual.
  bool handleRemoteSelect(QKeyEvent* event);

 signals:
  void changed();
  void openChanged();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;

 private:
  QPointer<QQmlComponent> popup_;
  bool active_ = true;
  bool mirrored_ = false;
  QPointer<CommonPopupRoute> route_;
  async::Timer longPress_;
  QPointF touchStart_;
  // The remote select key being held (0 when none), its hold timer, and a held key whose
  // remaining events are swallowed after the menu opened.
  int remoteKey_ = 0;
  async::Timer remoteHold_;
  int swallowKey_ = 0;
  bool replaying_ = false;
  QPointer<QQuickWindow> watched_;
};

}  // namespace tw::ui
