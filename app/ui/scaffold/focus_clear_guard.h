// FocusClearGuard: keeps a keyboard-focused control in view: when focus moves by key to something
// under the floating bar's bottom edge or past its list's bottom edge (Tab down a long page), its
// list scrolls it into view.
#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tw::ui {

class FocusClearGuard : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  // How far below the guard's top the bar reaches.
  Q_PROPERTY(double inset READ inset WRITE setInset NOTIFY insetChanged FINAL)

 public:
  explicit FocusClearGuard(QQuickItem* parent = nullptr);
  ~FocusClearGuard() override;

  double inset() const { return inset_; }
  void setInset(double inset);

  // Scrolls the nearest vertical list above `focused` until it shows whole between the bar and
  // the list's bottom edge (its top first where it is taller); false when nothing had to move.
  bool clear(QQuickItem* focused);

 signals:
  void insetChanged();

 protected:
  void itemChange(ItemChange change, const ItemChangeData& data) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watch(QQuickWindow* window);
  void focusMoved();

  double inset_ = 0;
  QPointer<QQuickWindow> window_;
  QMetaObject::Connection focusHook_;
  bool pointerMode_ = false;
};

}  // namespace tw::ui
