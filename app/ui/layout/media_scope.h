// MediaScope: the media facts a subtree is laid out for: the text scale, the safe-area padding
// and whether the platform asks for animations to be disabled.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/layout/scope_attached.h"

namespace tw::ui {

// Reads and writes go through the scope node rather than fields here, and the notify signals are
// raised from the node's change reports, not by the setters. A read can therefore return an
// inherited value, while a write stores one on this item's own node.
class MediaScopeAttached : public ScopeAttached {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY textScaleChanged FINAL)
  Q_PROPERTY(double paddingTop READ paddingTop WRITE setPaddingTop NOTIFY paddingChanged FINAL)
  Q_PROPERTY(
      double paddingBottom READ paddingBottom WRITE setPaddingBottom NOTIFY paddingChanged FINAL)
  Q_PROPERTY(bool disableAnimations READ disableAnimations WRITE setDisableAnimations NOTIFY
                 disableAnimationsChanged FINAL)

 public:
  using ScopeAttached::ScopeAttached;
  // The validity test matters because an invalid variant converts to 0, which would pass for a
  // real scale; unset has to read as 1.
  double textScale() const {
    const QVariant v = get(ScopeKey::textScale);
    return v.isValid() ? v.toDouble() : 1.0;
  }
  void setTextScale(double t) { put(ScopeKey::textScale, t); }
  // Unset reads as 0 here, the same as a stored 0.
  double paddingTop() const { return get(ScopeKey::paddingTop).toDouble(); }
  void setPaddingTop(double p) { put(ScopeKey::paddingTop, p); }
  double paddingBottom() const { return get(ScopeKey::paddingBottom).toDouble(); }
  void setPaddingBottom(double p) { put(ScopeKey::paddingBottom, p); }
  bool disableAnimations() const { return get(ScopeKey::disableAnimations).toBool(); }
  void setDisableAnimations(bool d) { put(ScopeKey::disableAnimations, d); }

 signals:
  void textScaleChanged();
  // Shared by top and bottom, so a change to either edge re-evaluates bindings on both.
  void paddingChanged();
  void disableAnimationsChanged();

 protected:
  // Keys outside this type's own set fall through without a signal.
  void keyChanged(ScopeKey key) override {
    if (key == ScopeKey::textScale) emit textScaleChanged();
    if (key == ScopeKey::paddingTop || key == ScopeKey::paddingBottom) emit paddingChanged();
    if (key == ScopeKey::disableAnimations) emit disableAnimationsChanged();
  }
};

// Exists only to carry the attached type; QML cannot create it.
class MediaScope : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("MediaScope is an attached property")
  QML_ATTACHED(MediaScopeAttached)
 public:
  static MediaScopeAttached* qmlAttachedProperties(QObject* o) { return new MediaScopeAttached(o); }
};

}  // namespace tw::ui
