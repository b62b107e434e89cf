// LiquidGlassScope: whether glass is drawn in a subtree (`LiquidGlassScope.enabled`) and how
// rich it is (`LiquidGlassScope.quality`); readers are told only when a value changes.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/glass/glass_placement.h"
#include "ui/layout/scope_attached.h"

namespace tw::ui {

class LiquidGlassQuality : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("LiquidGlassQuality is an enumeration")
 public:
  enum Value { Standard = 0, Ultra = 1 };
  Q_ENUM(Value)
  // "LiquidGlassQuality.standard" or "LiquidGlassQuality.ultra".
  Q_INVOKABLE static QString name(int value);
};

class LiquidGlassScopeAttached : public ScopeAttached {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged FINAL)
  Q_PROPERTY(int quality READ quality WRITE setQuality NOTIFY qualityChanged FINAL)

 public:
  using ScopeAttached::ScopeAttached;
  bool enabled() const { return get(ScopeKey::glassEnabled).toBool(); }
  void setEnabled(bool e) { put(ScopeKey::glassEnabled, e); }
  int quality() const {
    const QVariant v = get(ScopeKey::glassQuality);
    return v.isValid() ? v.toInt() : LiquidGlassQuality::Ultra;
  }
  void setQuality(int q) { put(ScopeKey::glassQuality, q); }

 signals:
  void enabledChanged();
  void qualityChanged();

 protected:
  void keyChanged(ScopeKey key) override {
    if (key == ScopeKey::glassEnabled) emit enabledChanged();
    if (key == ScopeKey::glassQuality) emit qualityChanged();
  }
};

class LiquidGlassScope : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("LiquidGlassScope is an attached property")
  QML_ATTACHED(LiquidGlassScopeAttached)
 public:
  static LiquidGlassScopeAttached* qmlAttachedProperties(QObject* o) {
    return new LiquidGlassScopeAttached(o);
  }
  // False without a scope above the item.
  static bool of(QQuickItem* item);
  // Ultra without a scope above the item.
  static LiquidGlassQualityValue qualityOf(QQuickItem* item);
};

}  // namespace tw::ui
