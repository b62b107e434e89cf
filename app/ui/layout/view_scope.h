// ViewScope: the view's size, whether the compact single-pane layout is in use, and the room
// the window's own buttons need; each fact notifies only its own readers.
#pragma once

#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include "ui/layout/scope_attached.h"

namespace tw::ui {

class ViewScopeAttached : public ScopeAttached {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(QSizeF size READ size WRITE setSize NOTIFY sizeChanged FINAL)
  Q_PROPERTY(bool isMobile READ isMobile WRITE setIsMobile NOTIFY isMobileChanged FINAL)
  Q_PROPERTY(QSizeF windowControls READ windowControls WRITE setWindowControls NOTIFY
                 windowControlsChanged FINAL)
  Q_PROPERTY(bool present READ present NOTIFY sizeChanged FINAL)

 public:
  using ScopeAttached::ScopeAttached;
  QSizeF size() const { return get(ScopeKey::viewSize).toSizeF(); }
  void setSize(const QSizeF& s) { put(ScopeKey::viewSize, s); }
  bool isMobile() const { return get(ScopeKey::isMobile).toBool(); }
  void setIsMobile(bool m) { put(ScopeKey::isMobile, m); }
  QSizeF windowControls() const { return get(ScopeKey::windowControls).toSizeF(); }
  void setWindowControls(const QSizeF& s) { put(ScopeKey::windowControls, s); }
  bool present() const { return get(ScopeKey::viewSize).isValid(); }

 signals:
  void sizeChanged();
  void isMobileChanged();
  void windowControlsChanged();

 protected:
  void keyChanged(ScopeKey key) override;
};

class ViewScope : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("ViewScope is an attached property")
  QML_ATTACHED(ViewScopeAttached)

 public:
  static ViewScopeAttached* qmlAttachedProperties(QObject* owner) {
    return new ViewScopeAttached(owner);
  }
  // The window-controls room for the desktop layout from macOS-style version 11 on.
  static QSizeF windowControlsFor(bool isMobile, int64_t osMajorVersion);
};

}  // namespace tw::ui
