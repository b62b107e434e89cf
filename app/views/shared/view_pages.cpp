/*
 * Lets QML declare page entries as children of a table and finds their components by page id. The
 * list property appends to entries_, and the lookups go through entryOf(). Tab lookups first turn
 * a label into a page id, then take the same path.
 */
#include "views/shared/view_pages.h"

namespace tw::views {

QQmlListProperty<PageEntry> PageTable::entries() {
  return QQmlListProperty<PageEntry>(
      this, nullptr,
      [](QQmlListProperty<PageEntry>* list, PageEntry* entry) {
        // These callbacks capture nothing, so they reach the table through list->object. The entry
        // is held by QPointer and stays owned elsewhere.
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
  // An entry destroyed since it was added reads as null and is skipped. If two entries name the
  // same id, the first one added wins.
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
  // An unknown label and a label that has no page both end as null.
  const auto id = parsed ? pageOfTab(*parsed) : std::nullopt;
  return id ? component(*id) : nullptr;
}

QQmlComponent* PageTable::tabHeader(const QString& label) const {
  const auto parsed = Enum<PageLabel>::fromName(label.toStdString());
  const auto id = parsed ? pageOfTab(*parsed) : std::nullopt;
  return id ? header(*id) : nullptr;
}

}  // namespace tw::views

#include "moc_view_pages.cpp"
