// ContainerScope: the state container of a part of the item tree. The shell sets the
// application's on the window once; a sheet or an editor sets its own child container, and every
// view model below runs on the nearest one.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

#include "platform/state/container.h"
#include "viewkit/child_container.h"
#include "ui/layout/scope_attached.h"

class QQuickItem;

namespace tw::ui {

// A container as a scope's value: one that lives elsewhere (the application's), or a child with
// its own overrides that goes with this object.
class ScopedContainer : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("A container scope is made in C++: by the shell, or by a view model for a sheet")

 public:
  // `container` must outlive this object.
  explicit ScopedContainer(state::Container& container, QObject* parent = nullptr);
  // A child of `base` with `overrides`; `base` must outlive this object.
  ScopedContainer(state::Container& base, std::vector<state::Override> overrides,
                  QObject* parent = nullptr);
  ~ScopedContainer() override;

  state::Container& container() const { return *container_; }
  bool isChild() const { return child_ != nullptr; }

 private:
  std::unique_ptr<ChildContainer> child_;
  state::Container* container_;
};

class ContainerScopeAttached : public ScopeAttached {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(tw::ui::ScopedContainer* container READ container WRITE setContainer RESET
                 resetContainer NOTIFY containerChanged FINAL)

 public:
  using ScopeAttached::ScopeAttached;
  // Set here or above; null when no scope is above.
  ScopedContainer* container() const;
  void setContainer(ScopedContainer* scope);
  void resetContainer() { clear(ScopeKey::container); }

 signals:
  void containerChanged();

 protected:
  void keyChanged(ScopeKey key) override {
    if (key == ScopeKey::container) emit containerChanged();
  }
};

class ContainerScope : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("ContainerScope is an attached property")
  QML_ATTACHED(ContainerScopeAttached)

 public:
  static ContainerScopeAttached* qmlAttachedProperties(QObject* o) {
    return new ContainerScopeAttached(o);
  }
  // Sets the scope of `item` and everything below it (the shell's window, a test's host).
  static void install(QQuickItem* item, ScopedContainer* scope);
  // The scope in force at `item`: its own or the nearest above; null when none.
  static ScopedContainer* at(QQuickItem* item);
};

}  // namespace tw::ui
