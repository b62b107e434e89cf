// IconTheme: the ambient look of the glyph icons below an item (`IconTheme.color`, `.size`,
// `.opacity`, `.fill`); each icon takes its own value first, then the nearest one set above it.
#pragma once

#include <QColor>
#include <QtQml/qqmlregistration.h>

#include "ui/layout/scope_attached.h"

namespace tw::ui {

// Typed access to the four icon keys of the scope; the values live behind get and put, not in
// members here. Size, opacity and fill fall back to 24, 1 and 0 when unset. A new property needs
// its key in keyChanged as well, or bindings to it will not update.
class IconThemeAttached : public ScopeAttached {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(QColor color READ color WRITE setColor RESET resetColor NOTIFY colorChanged FINAL)
  Q_PROPERTY(bool hasColor READ hasColor NOTIFY colorChanged FINAL)
  Q_PROPERTY(double size READ size WRITE setSize RESET resetSize NOTIFY sizeChanged FINAL)
  Q_PROPERTY(
      double opacity READ opacity WRITE setOpacity RESET resetOpacity NOTIFY opacityChanged FINAL)
  Q_PROPERTY(double fill READ fill WRITE setFill RESET resetFill NOTIFY fillChanged FINAL)

 public:
  using ScopeAttached::ScopeAttached;

  // With nothing set this is an invalid QColor, not black; hasColor tells the two apart and shares
  // the colour's change signal.
  QColor color() const { return get(ScopeKey::iconColor).value<QColor>(); }
  bool hasColor() const { return get(ScopeKey::iconColor).isValid(); }
  void setColor(const QColor& c) { put(ScopeKey::iconColor, c); }
  // QML calls the reset methods when undefined is assigned, which clears the key rather than
  // storing a value.
  void resetColor() { clear(ScopeKey::iconColor); }
  double size() const { return valueOr(ScopeKey::iconSize, 24); }
  void setSize(double v) { put(ScopeKey::iconSize, v); }
  void resetSize() { clear(ScopeKey::iconSize); }
  double opacity() const { return valueOr(ScopeKey::iconOpacity, 1); }
  void setOpacity(double v) { put(ScopeKey::iconOpacity, v); }
  void resetOpacity() { clear(ScopeKey::iconOpacity); }
  double fill() const { return valueOr(ScopeKey::iconFill, 0); }
  void setFill(double v) { put(ScopeKey::iconFill, v); }
  void resetFill() { clear(ScopeKey::iconFill); }

 signals:
  void colorChanged();
  void sizeChanged();
  void opacityChanged();
  void fillChanged();

 protected:
  // Change signals come from here and not from the setters. Keys that belong to other users of the
  // scope match no line and are ignored.
  void keyChanged(ScopeKey key) override {
    if (key == ScopeKey::iconColor) emit colorChanged();
    if (key == ScopeKey::iconSize) emit sizeChanged();
    if (key == ScopeKey::iconOpacity) emit opacityChanged();
    if (key == ScopeKey::iconFill) emit fillChanged();
  }

 private:
  double valueOr(ScopeKey key, double fallback) const {
    const QVariant v = get(key);
    // Tests whether a value is present, not whether it is zero, so an opacity explicitly set to 0
    // stays 0 instead of becoming 1.
    return v.isValid() ? v.toDouble() : fallback;
  }
};

// Holds no state; it only gives QML the name through which the attached object is reached.
class IconTheme : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("IconTheme is an attached property")
  QML_ATTACHED(IconThemeAttached)

 public:
  // The QML engine calls this the first time an object uses IconTheme and reuses the result for
  // that object afterwards.
  static IconThemeAttached* qmlAttachedProperties(QObject* owner) {
    return new IconThemeAttached(owner);
  }
};

}  // namespace tw::ui
