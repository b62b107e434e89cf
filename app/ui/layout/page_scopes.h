// Page scopes: whether the enclosing page is the active one, the profile being edited, and the
// drag-proxy look of a lifted row.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/layout/scope_attached.h"

namespace tw::ui {

// Tells a subtree whether its page is active. Each page can store its own answer or, after a
// reset, go back to what the scopes above it say.
class PageActivityScopeAttached : public ScopeAttached {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(bool active READ active WRITE setActive RESET resetActive NOTIFY activeChanged FINAL)

 public:
  using ScopeAttached::ScopeAttached;
  // True when no scope is above.
  bool active() const {
    // Unset counts as active, so the validity check has to come before toBool(), which would read
    // an invalid variant as false.
    const QVariant v = get(ScopeKey::pageActive);
    return !v.isValid() || v.toBool();
  }
  void setActive(bool a) { put(ScopeKey::pageActive, a); }
  // Removes this item's own entry, which is not the same as storing true: a stored true would hide
  // a false from above.
  void resetActive() { clear(ScopeKey::pageActive); }

 signals:
  void activeChanged();

 protected:
  void keyChanged(ScopeKey key) override {
    if (key == ScopeKey::pageActive) emit activeChanged();
  }
};

class PageActivityScope : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("PageActivityScope is an attached property")
  QML_ATTACHED(PageActivityScopeAttached)
 public:
  static PageActivityScopeAttached* qmlAttachedProperties(QObject* o) {
    return new PageActivityScopeAttached(o);
  }
};

// Both properties share one signal because they are derived from the same key.
class ProfileIdProviderAttached : public ScopeAttached {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(qint64 profileId READ profileId WRITE setProfileId NOTIFY profileIdChanged FINAL)
  Q_PROPERTY(bool present READ present NOTIFY profileIdChanged FINAL)

 public:
  using ScopeAttached::ScopeAttached;
  // Returns 0 when no id is set, so 0 alone does not show whether there is a profile; present()
  // does.
  qint64 profileId() const { return get(ScopeKey::profileId).toLongLong(); }
  void setProfileId(qint64 id) { put(ScopeKey::profileId, id); }
  // Stays true for a stored id of 0, since it tests that a value exists and not what it is.
  bool present() const { return get(ScopeKey::profileId).isValid(); }

 signals:
  void profileIdChanged();

 protected:
  void keyChanged(ScopeKey key) override {
    if (key == ScopeKey::profileId) emit profileIdChanged();
  }
};

class ProfileIdProvider : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("ProfileIdProvider is an attached property")
  QML_ATTACHED(ProfileIdProviderAttached)
 public:
  static ProfileIdProviderAttached* qmlAttachedProperties(QObject* o) {
    return new ProfileIdProviderAttached(o);
  }
};

// The flag and the lift are separate keys, but only the lift raises a signal. Set isProxy before
// lift, so that handlers of liftChanged already see the new flag.
class ProxyDecoratorProviderAttached : public ScopeAttached {
  Q_OBJECT
  QML_ANONYMOUS
  // Both are re-read when the lift changes; the flag alone never notifies.
  Q_PROPERTY(bool isProxy READ isProxy WRITE setIsProxy NOTIFY liftChanged FINAL)
  Q_PROPERTY(double lift READ lift WRITE setLift NOTIFY liftChanged FINAL)

 public:
  using ScopeAttached::ScopeAttached;
  // Unset reads as false, so an ordinary row needs no scope. A binding keeps its old result after
  // setIsProxy() until the next lift change.
  bool isProxy() const { return get(ScopeKey::proxyFlag).toBool(); }
  void setIsProxy(bool p) { put(ScopeKey::proxyFlag, p); }
  // Unset reads as 0, a row that is not lifted.
  double lift() const { return get(ScopeKey::proxyLift).toDouble(); }
  void setLift(double l) { put(ScopeKey::proxyLift, l); }

 signals:
  void liftChanged();

 protected:
  void keyChanged(ScopeKey key) override {
    // proxyFlag is left out on purpose here, matching its never rule in the key table.
    if (key == ScopeKey::proxyLift) emit liftChanged();
  }
};

class ProxyDecoratorProvider : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("ProxyDecoratorProvider is an attached property")
  QML_ATTACHED(ProxyDecoratorProviderAttached)
 public:
  static ProxyDecoratorProviderAttached* qmlAttachedProperties(QObject* o) {
    return new ProxyDecoratorProviderAttached(o);
  }
};

}  // namespace tw::ui
