// The inset scopes: the height a floating app bar covers at the top (FloatingBarScope), an
// explicit top content inset (TopInsetScope) and the bars covering the bottom (BottomInsetScope).
#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/layout/scope_attached.h"

namespace tw::ui {

// Three attached QML scopes, each a typed view of one ScopeKey. Setting inset puts a value under
// the key, resetting clears it, and reading goes through get(), where no value reads as 0. When
// ScopeAttached reports a changed key through keyChanged, the object emits insetChanged if the key
// is its own. The classes that carry the attached types cannot be created in QML; they just hand
// out the attached objects.
class FloatingBarScopeAttached : public ScopeAttached {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(double inset READ inset WRITE setInset RESET resetInset NOTIFY insetChanged FINAL)
  Q_PROPERTY(bool present READ present NOTIFY insetChanged FINAL)

 public:
  using ScopeAttached::ScopeAttached;
  // An invalid QVariant converts to 0, so a missing inset and one set to 0 read the same here;
  // present() tells them apart.
  double inset() const { return get(ScopeKey::floatingBarInset).toDouble(); }
  void setInset(double v) { put(ScopeKey::floatingBarInset, v); }
  // Runs when QML assigns undefined to inset.
  void resetInset() { clear(ScopeKey::floatingBarInset); }
  // Asks whether a value exists, not whether it is above zero: an inset set to 0 is present.
  bool present() const { return get(ScopeKey::floatingBarInset).isValid(); }

 signals:
  // Notifies for inset and present alike, since setting or clearing a value can change both:
  // setting 0 where none was leaves inset at 0 but turns present true.
  void insetChanged();

 protected:
  void keyChanged(ScopeKey key) override {
    if (key == ScopeKey::floatingBarInset) emit insetChanged();
  }
};

class FloatingBarScope : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("FloatingBarScope is an attached property")
  QML_ATTACHED(FloatingBarScopeAttached)
 public:
  // The QML engine calls this the first time the scope is used on an object and keeps the result
  // for later uses.
  static FloatingBarScopeAttached* qmlAttachedProperties(QObject* o) {
    return new FloatingBarScopeAttached(o);
  }
};

class TopInsetScopeAttached : public ScopeAttached {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(double inset READ inset WRITE setInset RESET resetInset NOTIFY insetChanged FINAL)
  Q_PROPERTY(bool present READ present NOTIFY insetChanged FINAL)

 public:
  using ScopeAttached::ScopeAttached;
  double inset() const { return get(ScopeKey::topInset).toDouble(); }
  void setInset(double v) { put(ScopeKey::topInset, v); }
  void resetInset() { clear(ScopeKey::topInset); }
  bool present() const { return get(ScopeKey::topInset).isValid(); }

 signals:
  void insetChanged();

 protected:
  void keyChanged(ScopeKey key) override {
    // Changes of other keys must not emit, or bindings to this inset would re-evaluate for
    // nothing.
    if (key == ScopeKey::topInset) emit insetChanged();
  }
};

class TopInsetScope : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("TopInsetScope is an attached property")
  QML_ATTACHED(TopInsetScopeAttached)
 public:
  static TopInsetScopeAttached* qmlAttachedProperties(QObject* o) {
    return new TopInsetScopeAttached(o);
  }
};

// Has no present property, so QML cannot tell an inset of 0 from none.
class BottomInsetScopeAttached : public ScopeAttached {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(double inset READ inset WRITE setInset RESET resetInset NOTIFY insetChanged FINAL)

 public:
  using ScopeAttached::ScopeAttached;
  // 0 when no scope sets one.
  double inset() const { return get(ScopeKey::bottomInset).toDouble(); }
  void setInset(double v) { put(ScopeKey::bottomInset, v); }
  void resetInset() { clear(ScopeKey::bottomInset); }

 signals:
  void insetChanged();

 protected:
  void keyChanged(ScopeKey key) override {
    if (key == ScopeKey::bottomInset) emit insetChanged();
  }
};

class BottomInsetScope : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("BottomInsetScope is an attached property")
  QML_ATTACHED(BottomInsetScopeAttached)
 public:
  static BottomInsetScopeAttached* qmlAttachedProperties(QObject* o) {
    return new BottomInsetScopeAttached(o);
  }
};

}  // namespace tw::ui
