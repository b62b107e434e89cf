// LayoutContext: what a page reads from its surroundings in one place: app-bar and bottom
// insets, compact sheets, text-scale paddings and motion durations.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/layout/layout_metrics.h"
#include "ui/layout/scope_attached.h"

namespace tw::ui {

// Gives QML the computed page metrics as read-only properties. They share one notify signal, so a
// change to one of the underlying keys re-evaluates bindings on all of them, even those whose
// result stays the same.
class LayoutContextAttached : public ScopeAttached {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(bool isInCompactSheet READ isInCompactSheet NOTIFY changed FINAL)
  Q_PROPERTY(double appBarInset READ appBarInset NOTIFY changed FINAL)
  Q_PROPERTY(double contentTopPadding READ contentTopPadding NOTIFY changed FINAL)
  Q_PROPERTY(double sectionsTopPadding READ sectionsTopPadding NOTIFY changed FINAL)
  Q_PROPERTY(double bottomInset READ bottomInset NOTIFY changed FINAL)
  Q_PROPERTY(double adaptiveScale READ adaptiveScale NOTIFY changed FINAL)
  Q_PROPERTY(QRectF listHeaderPadding READ listHeaderPadding NOTIFY changed FINAL)
  Q_PROPERTY(bool disableAnimations READ disableAnimations NOTIFY changed FINAL)

 public:
  using ScopeAttached::ScopeAttached;
  // Built anew on each call from the node's current values; with no node it holds the PageContext
  // defaults.
  PageContext context() const;
  bool isInCompactSheet() const { return isCompactSheet(context().sheet); }
  double appBarInset() const { return tw::ui::appBarInset(context()); }
  double contentTopPadding() const { return tw::ui::contentTopPadding(context()); }
  double sectionsTopPadding() const { return tw::ui::sectionsTopPadding(context()); }
  double bottomInset() const { return tw::ui::bottomInset(context()); }
  // The unclamped scale, which goes above 1 for large text, unlike the factor inside mAp().
  double adaptiveScale() const { return tw::ui::adaptiveScale(context().textScale); }
  // left, top, right, bottom as x, y, width, height.
  QRectF listHeaderPadding() const;
  // Read straight from the scope because PageContext does not carry it; unset reads as false.
  bool disableAnimations() const { return get(ScopeKey::disableAnimations).toBool(); }
  // The compact flag without subscribing.
  Q_INVOKABLE bool isMobileView() const { return get(ScopeKey::isMobile).toBool(); }
  // Returns 0 while animations are disabled, otherwise ms unchanged. As an invokable it has no
  // notify signal of its own.
  Q_INVOKABLE int motionDuration(int ms) const {
    return tw::ui::motionDuration(ms, disableAnimations());
  }
  Q_INVOKABLE double mAp(double value) const { return tw::ui::mAp(value, context().textScale); }

 signals:
  // Stands for a change in any input of the properties above; isMobile is not among the keys that
  // raise it.
  void changed();

 protected:
  // Filters the node's reports down to the keys these metrics depend on.
  void keyChanged(ScopeKey key) override;
};

class LayoutContext : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("LayoutContext is an attached property")
  QML_ATTACHED(LayoutContextAttached)
 public:
  // The new object is parented to o through the ScopeAttached constructor, so it is destroyed with
  // the object it is attached to.
  static LayoutContextAttached* qmlAttachedProperties(QObject* o) {
    return new LayoutContextAttached(o);
  }
  // A one-time snapshot for C++ code; later scope changes do not reach the returned struct.
  static PageContext of(QQuickItem* item);
};

}  // namespace tw::ui
