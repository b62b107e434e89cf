/*
 * The setters and componentComplete() record a change and hand over to update(), which alone
 * decides whether to make the object, keep it or drop it. Nothing is made until QML has finished
 * setting the initial properties.
 */
#include "ui/kit/lazy_instance.h"

#include <QQmlContext>
#include <QQmlEngine>

#include "ui/kit/soft_assert.h"

namespace tw::ui {

LazyInstance::LazyInstance(QObject* parent) : QObject(parent) {}

LazyInstance::~LazyInstance() { delete object_.data(); }

void LazyInstance::setActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  emit activeChanged();
  update();
}

void LazyInstance::setDelegate(QQmlComponent* delegate) {
  if (delegate_ == delegate) return;
  // The old object goes first, since update() keeps whatever object it still finds.
  drop();
  delegate_ = delegate;
  emit delegateChanged();
  update();
}

void LazyInstance::componentComplete() {
  complete_ = true;
  update();
}

void LazyInstance::update() {
  if (!complete_) return;
  if (!active_ || !delegate_) {
    drop();
    return;
  }
  if (object_) return;
  // The delegate's own context: a bound component refuses any other.
  QQmlContext* context = delegate_->creationContext();
  if (!context) context = qmlContext(this);
  QObject* made = delegate_->beginCreate(context);
  if (!TW_SOFT_ASSERT(made)) return;
  made->setParent(this);
  QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
  delegate_->completeCreate();
  object_ = made;
  emit objectChanged();
}

void LazyInstance::drop() {
  if (!object_) return;
  QObject* old = object_;
  // Cleared before the signal, so handlers read null; deletion waits for the event loop, as a
  // handler of the object itself may be running.
  object_ = nullptr;
  emit objectChanged();
  old->deleteLater();
}

}  // namespace tw::ui

#include "moc_lazy_instance.cpp"
