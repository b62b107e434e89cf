#include "views/editor/owner_lookup.h"

namespace tw::views {

OwnerLookup::OwnerLookup(QObject* owner, const QMetaObject& type)
    : QObject(owner), type_(type), item_(qobject_cast<QQuickItem*>(owner)) {
  // A Loader's item gets its parent as it is made; look again once it has one.
  if (item_) connect(item_, &QQuickItem::parentChanged, this, &OwnerLookup::refresh);
  refresh();
}

QObject* OwnerLookup::modelAbove(const QQuickItem* item, const QMetaObject& type) {
  for (const QQuickItem* at = item ? item->parentItem() : nullptr; at; at = at->parentItem()) {
    auto* model = at->property("model").value<QObject*>();
    if (model && model->metaObject()->inherits(&type)) return model;
  }
  return nullptr;
}

void OwnerLookup::refresh() {
  QObject* next = item_ ? modelAbove(item_, type_) : nullptr;
  if (!next && item_ && !retried_) {
    // Made before the items above finished theirs (a Loader inside a component being made):
    // once more when the event loop turns.
    retried_ = true;
    QMetaObject::invokeMethod(this, &OwnerLookup::refresh, Qt::QueuedConnection);
  }
  if (next == model_) return;
  model_ = next;
  emit modelChanged();
}

}  // namespace tw::views

#include "moc_owner_lookup.cpp"
