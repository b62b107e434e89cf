// SurfaceScope: the surface level a subtree stands on (`SurfaceScope.level`), page by default;
// readers are told only when the level changes.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/layout/scope_attached.h"
#include "ui/theme/surface_level.h"

namespace tw::ui {

class SurfaceScopeAttached : public ScopeAttached {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(
      int level READ levelValue WRITE setLevelValue RESET resetLevel NOTIFY levelChanged FINAL)
  Q_PROPERTY(int raisedLevel READ raisedLevelValue NOTIFY levelChanged FINAL)
  // Set: this subtree stands one level above the level around it (a panel on a card).
  Q_PROPERTY(bool raised READ raised WRITE setRaised NOTIFY raisedChanged FINAL)

 public:
  using ScopeAttached::ScopeAttached;
  SurfaceLevel level() const;
  void setLevel(SurfaceLevel level) { put(ScopeKey::surfaceLevel, static_cast<int>(level)); }
  void resetLevel() { clear(ScopeKey::surfaceLevel); }
  int levelValue() const { return static_cast<int>(level()); }
  void setLevelValue(int level) { setLevel(static_cast<SurfaceLevel>(level)); }
  int raisedLevelValue() const { return static_cast<int>(raisedLevel()); }
  SurfaceLevel raisedLevel() const { return raisedSurfaceLevel(level()); }
  bool raised() const { return raised_; }
  void setRaised(bool raised);

 signals:
  void levelChanged();
  void raisedChanged();

 protected:
  void keyChanged(ScopeKey key) override {
    if (key == ScopeKey::surfaceLevel) emit levelChanged();
  }

 private:
  bool raised_ = false;
};

class SurfaceScope : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("SurfaceScope is an attached property")
  QML_ATTACHED(SurfaceScopeAttached)

 public:
  static SurfaceScopeAttached* qmlAttachedProperties(QObject* owner) {
    return new SurfaceScopeAttached(owner);
  }
  // The level of the nearest scope above the item, page when none.
  static SurfaceLevel of(QQuickItem* item);
};

}  // namespace tw::ui
