/*
 * Builds a page once the scope is complete and wanted, and keeps it until the key changes. The
 * setters store their value, signal it and call build(), which returns at once while a page
 * exists; a new source or component therefore takes effect at the next build, and wanted turning
 * false leaves the page alive. place() puts the page into the host, or into the scope when there
 * is none, and fits it to that item.
 */
#include "ui/layout/keep_scope.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace tw::ui {

KeepScope::KeepScope(QQuickItem* parent) : QQuickItem(parent) {}

// The page is a QObject child and goes with the scope.
KeepScope::~KeepScope() = default;

void KeepScope::setKey(const QString& key) {
  if (key == key_) return;
  key_ = key;
  // Dropped before the signal, so handlers of keyChanged find no page of the old key. build() then
  // makes the new page at once if the scope is still wanted.
  drop();
  emit keyChanged();
  build();
}

void KeepScope::setWanted(bool wanted) {
  if (wanted == wanted_) return;
  wanted_ = wanted;
  emit wantedChanged();
  build();
}

void KeepScope::setSourceComponent(QQmlComponent* component) {
  if (component == component_) return;
  component_ = component;
  emit sourceChanged();
  build();
}

void KeepScope::setSource(const QUrl& source) {
  if (source == source_) return;
  source_ = source;
  // This component was loaded from the old URL; build() makes another from the new one when it
  // needs it.
  delete ownComponent_;
  ownComponent_ = nullptr;
  emit sourceChanged();
  build();
}

void KeepScope::setHost(QQuickItem* host) {
  if (host == host_) return;
  disconnect(hostWidth_);
  disconnect(hostHeight_);
  // Without this, the old host's destruction would later clear the new host.
  if (host_) disconnect(host_, &QObject::destroyed, this, nullptr);
  host_ = host;
  if (host) {
    hostWidth_ = connect(host, &QQuickItem::widthChanged, this, &KeepScope::place);
    hostHeight_ = connect(host, &QQuickItem::heightChanged, this, &KeepScope::place);
    // A host that goes hands the page back to the scope, which keeps it. (The pointer already
    // reads null while the host is being destroyed.)
    connect(host, &QObject::destroyed, this, [this] {
      disconnect(hostWidth_);
      disconnect(hostHeight_);
      host_.clear();
      emit hostChanged();
      place();
    });
  }
  emit hostChanged();
  place();
}

void KeepScope::componentComplete() {
  QQuickItem::componentComplete();
  build();
}

void KeepScope::geometryChange(const QRectF& next, const QRectF& previous) {
  QQuickItem::geometryChange(next, previous);
  // With a host, the page follows the host's size through the connections made in setHost.
  if (!host_) place();
}

void KeepScope::build() {
  if (item_ || !wanted_ || !isComponentComplete()) return;
  QQmlEngine* engine = qmlEngine(this);
  if (!engine) return;
  QQmlComponent* component = component_;
  if (!component && !source_.isEmpty()) {
    if (!ownComponent_) ownComponent_ = new QQmlComponent(engine, source_, this);
    component = ownComponent_;
  }
  if (!component) return;
  if (component->isError()) {
    qWarning().noquote() << "KeepScope: the page" << key_
                         << "does not load:" << component->errorString();
    return;
  }
  QQmlContext* context = component->creationContext();
  if (!context) context = qmlContext(this);
  QObject* object = component->beginCreate(context);
  auto* page = qobject_cast<QQuickItem*>(object);
  if (!page) {
    // object is null when creation failed, and deleting null does nothing.
    delete object;
    qWarning().noquote() << "KeepScope: the page" << key_ << "is not an item";
    return;
  }
  // Properties and parents are set between beginCreate and completeCreate, so they are in place
  // when the page's Component.onCompleted runs.
  if (!initialProperties_.isEmpty()) component->setInitialProperties(page, initialProperties_);
  // The scope owns the page; the host only shows it.
  page->setParent(this);
  page->setParentItem(shownIn());
  component->completeCreate();
  item_ = page;
  place();
  emit itemChanged();
}

void KeepScope::drop() {
  if (!item_) return;
  QQuickItem* page = item_;
  // Cleared before the signal, so handlers read a null item. The page itself goes with
  // deleteLater, which lets any of its code still running finish first.
  item_ = nullptr;
  page->setParentItem(nullptr);
  page->deleteLater();
  emit itemChanged();
}

void KeepScope::place() {
  if (!item_) return;
  QQuickItem* target = shownIn();
  if (item_->parentItem() != target) item_->setParentItem(target);
  item_->setPosition({0, 0});
  item_->setSize(target->size());
}

}  // namespace tw::ui

#include "moc_keep_scope.cpp"
