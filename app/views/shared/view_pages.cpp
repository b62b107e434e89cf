#include "views/shared/view_pages.h"

#include <QQmlEngine>
#include <QQmlInfo>
#include <QQuickItem>

#include "ui/navigation/base_navigator.h"
#include "ui/sheet/sheets.h"

namespace tw::views {

namespace {

// An item's visual parent, else its owner: a page on a navigator's stack, a row in a section.
QObject* above(QObject* object) {
  if (auto* item = qobject_cast<QQuickItem*>(object); item && item->parentItem())
    return item->parentItem();
  return object->parent();
}

QQuickItem* itemAt(QObject* object) {
  for (QObject* at = object; at; at = above(at))
    if (auto* item = qobject_cast<QQuickItem*>(at)) return item;
  return nullptr;
}

QString nameOf(PageId id) { return QString::fromUtf8(pageInfo(id).name.data()); }

bool isPageId(int page) { return page >= 0 && page < static_cast<int>(kPageInfos.size()); }

}  // namespace

QQmlListProperty<PageEntry> PageTable::entries() {
  return QQmlListProperty<PageEntry>(
      this, nullptr,
      [](QQmlListProperty<PageEntry>* list, PageEntry* entry) {
        static_cast<PageTable*>(list->object)->entries_.emplace_back(entry);
      },
      [](QQmlListProperty<PageEntry>* list) {
        return static_cast<qsizetype>(static_cast<PageTable*>(list->object)->entries_.size());
      },
      [](QQmlListProperty<PageEntry>* list, qsizetype i) -> PageEntry* {
        return static_cast<PageTable*>(list->object)->entries_.at(static_cast<size_t>(i));
      },
      [](QQmlListProperty<PageEntry>* list) {
        static_cast<PageTable*>(list->object)->entries_.clear();
      });
}

const PageEntry* PageTable::entryOf(PageId id) const {
  for (const auto& entry : entries_)
    if (entry && entry->page() == id) return entry;
  return nullptr;
}

QQmlComponent* PageTable::component(PageId id) const {
  const PageEntry* entry = entryOf(id);
  return entry ? entry->component() : nullptr;
}

QQmlComponent* PageTable::header(PageId id) const {
  const PageEntry* entry = entryOf(id);
  return entry ? entry->header() : nullptr;
}

QQmlComponent* PageTable::tabPage(const QString& label) const {
  const auto parsed = Enum<PageLabel>::fromName(label.toStdString());
  const auto id = parsed ? pageOfTab(*parsed) : std::nullopt;
  return id ? component(*id) : nullptr;
}

QQmlComponent* PageTable::tabHeader(const QString& label) const {
  const auto parsed = Enum<PageLabel>::fromName(label.toStdString());
  const auto id = parsed ? pageOfTab(*parsed) : std::nullopt;
  return id ? header(*id) : nullptr;
}

void ViewPagesAttached::setTable(PageTable* table) {
  if (table_ == table) return;
  table_ = table;
  emit tableChanged();
}

bool ViewPagesAttached::open(int page, const QVariantMap& properties, const QVariantMap& options) {
  if (!isPageId(page)) {
    qmlWarning(parent()) << "no page has the id " << page;
    return false;
  }
  const auto id = static_cast<PageId>(page);
  QQmlComponent* component = ViewPages::find(parent(), id);
  if (!component) return false;
  if (!ViewPages::show(itemAt(parent()), component, pageInfo(id).shape, properties, options)) {
    qmlWarning(parent()) << nameOf(id) << " runs in C++: open it through the view requests";
    return false;
  }
  return true;
}

QQmlComponent* ViewPages::find(QObject* from, PageId id) {
  for (QObject* at = from; at; at = above(at)) {
    auto* scope =
        qobject_cast<ViewPagesAttached*>(qmlAttachedPropertiesObject<ViewPages>(at, false));
    if (!scope || !scope->table()) continue;
    if (QQmlComponent* page = scope->table()->component(id)) return page;
    qmlWarning(from) << "the page table above has no page for " << nameOf(id);
    return nullptr;
  }
  qmlWarning(from) << "no page table above to open " << nameOf(id);
  return nullptr;
}

bool ViewPages::show(QQuickItem* at, QQmlComponent* component, PageShape shape,
                     const QVariantMap& properties, const QVariantMap& options) {
  switch (shape) {
    case PageShape::page:
      ui::BaseNavigator().push(at, component, properties);
      return true;
    case PageShape::sheet:
      ui::Sheets().showFormSheet(at, component, properties,
                                 {{QStringLiteral("detents"), QVariantList{0.8}}});
      return true;
    case PageShape::extend:
      ui::Sheets().showExtend(at, component, properties, options);
      return true;
    case PageShape::flow:
      return false;
  }
  return false;
}

}  // namespace tw::views

#include "moc_view_pages.cpp"
