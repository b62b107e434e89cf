#include "views/shared/view_pages.h"

#include <QQmlEngine>
#include <QQmlInfo>
#include <QQuickItem>

namespace tw::views {

namespace {

// An item's visual parent, else its owner: a page on a navigator's stack, a row in a section.
QObject* above(QObject* object) {
  if (auto* item = qobject_cast<QQuickItem*>(object); item && item->parentItem())
    return item->parentItem();
  return object->parent();
}

}  // namespace

void ViewPagesAttached::setTable(QObject* table) {
  if (table_ == table) return;
  table_ = table;
  emit tableChanged();
}

QQmlComponent* ViewPagesAttached::page(const QString& id) const {
  return ViewPages::find(parent(), id);
}

QQmlComponent* ViewPages::find(QObject* from, const QString& id) {
  for (QObject* at = from; at; at = above(at)) {
    auto* scope =
        qobject_cast<ViewPagesAttached*>(qmlAttachedPropertiesObject<ViewPages>(at, false));
    if (!scope || !scope->table()) continue;
    const QVariant value = scope->table()->property(id.toUtf8().constData());
    if (auto* page = value.value<QQmlComponent*>()) return page;
    qmlWarning(from) << "the page table above has no page \"" << id << "\"";
    return nullptr;
  }
  qmlWarning(from) << "no page table above to open the page \"" << id << "\"";
  return nullptr;
}

}  // namespace tw::views

#include "moc_view_pages.cpp"
