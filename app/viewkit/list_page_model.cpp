/*
 * Keeps the selection as a set of stored keys and derives two lists from it: the keys still
 * present, and those of them the search shows. Both are worked out again when a refresh reports
 * its counts through setShown() and when setStored() takes a new selection. The subclass supplies
 * keys, rows and the deleting itself; deletion works on the shown list.
 */
#include "viewkit/list_page_model.h"

#include <QPointer>
#include <unordered_set>
#include <utility>

#include "ui/form/form_messages.h"
#include "ui/popup/popup_menu_item.h"
#include "viewkit/dialog_port.h"
#include "viewkit/view_model.h"

namespace tw::ui {

ListPageModel::ListPageModel(ViewModel* owner) : QObject(owner), owner_(owner) {}

ListPageModel::~ListPageModel() = default;

void ListPageModel::setShown(bool loading, int count, int shown) {
  loading_ = loading;
  count_ = count;
  shownCount_ = shown;
  emit shownChanged();
  updateSelection();
}

void ListPageModel::updateSelection() {
  // Keys of entries that went drop out here, not from the stored set.
  std::vector<std::string> live;
  if (!stored_.empty()) live = presentKeys(stored_);
  // With a, b and c selected, c gone from the entries and a search showing only b, live is a, b
  // and shown is b.
  std::vector<std::string> shown = searching() && !live.empty() ? shownAmong(live) : live;
  const bool changed = live != liveSelection_ || shown != shownSelection_;
  liveSelection_ = std::move(live);
  shownSelection_ = std::move(shown);
  if (changed) emit selectionChanged();
  if (offersSortMode() != offeredSortMode_) {
    offeredSortMode_ = offersSortMode();
    emit offersSortModeChanged();
  }
}

void ListPageModel::setStored(std::unordered_set<std::string> stored) {
  stored_ = std::move(stored);
  // Raised before selectionShown(): ListPage mixes this number into the generation it gives its
  // rows, which is how they learn that the selection changed.
  ++selectionGeneration_;
  updateSelection();
  selectionShown();
}

void ListPageModel::search(const QString& query) {
  // The stored selection is left alone, so selected rows hidden by this query are shown selected
  // again once it is cleared.
  search_ = TermSearch(query);
  refresh();
}

QList<CommonPopupMenuItem*> ListPageModel::menuOf(const std::vector<MenuItem>& items,
                                                  QObject* owner) {
  QList<CommonPopupMenuItem*> out;
  for (const MenuItem& m : items) {
    auto* item = new CommonPopupMenuItem(owner);
    item->setLabel(m.label);
    item->setDestructive(m.destructive);
    item->setAction(m.run);
    out.append(item);
  }
  return out;
}

QList<CommonPopupMenuItem*> ListPageModel::addMenu(QObject* owner) {
  return menuOf(addMenuItems(), owner);
}

QList<CommonPopupMenuItem*> ListPageModel::rowMenu(const QString& key, QObject* owner) {
  if (!hasRowMenu() || selecting()) return {};
  return menuOf(rowMenuItems(key.toStdString()), owner);
}

void ListPageModel::reorder(int from, int to) {
  // Refused while searching: the shown rows then leave entries out, so a row's index is not its
  // entry's index.
  if (searching() || from == to || from < 0 || to < 0 || from >= count() || to >= count()) return;
  moveEntry(from, to);
}

void ListPageModel::toggle(const QString& key) {
  auto next = stored_;
  const std::string k = key.toStdString();
  // erase() returns 0 when the key was not selected, and only then is it inserted.
  if (!next.erase(k)) next.insert(k);
  setStored(std::move(next));
}

void ListPageModel::selectAll() {
  const std::vector<std::string> shown = shownKeys();
  bool all = true;
  for (const std::string& k : shown)
    if (!stored_.contains(k)) {
      all = false;
      break;
    }
  if (all) {
    setStored({});
    return;
  }
  // Replaces the selection: with a and b selected and a search showing b and c, it becomes b and
  // c.
  setStored({shown.begin(), shown.end()});
}

void ListPageModel::deleteSelected() {
  if (shownSelection_.empty()) return;
  QPointer<ListPageModel> self(this);
  auto remove = [self] {
    if (!self) return;
    // What is shown and selected now: an entry deleted meanwhile is not handed on.
    const std::vector<std::string> gone = self->shownSelection_;
    if (gone.empty()) return;
    // With a and b selected and only b shown, b is deleted and a stays selected.
    auto kept = self->stored_;
    for (const std::string& k : gone) kept.erase(k);
    self->deleteKeys(gone);
    self->setStored(std::move(kept));
  };
  auto ask = [self, remove](const QString& text) {
    if (!self) return;
    // No question: the caller's list deletes without asking.
    if (text.isEmpty()) {
      remove();
      return;
    }
    const Question question{form::text("tip"), text, form::text("delete"), true};
    self->owner_->dialogs()->ask(question).then([remove](bool yes) {
      if (yes) remove();
    });
  };
  // A text known at once is asked at once; one the caller looks up is asked once it arrives.
  const async::Future<QString> text = deleteQuestion(shownSelection_);
  if (text.hasValue()) {
    ask(text.value());
    return;
  }
  text.then(ask).ignore();
}

// The default question, ready at once, so its dialog opens within the same call. ListPage comes
// back to it when its caller gives no text of its own.
async::Future<QString> ListPageModel::deleteQuestion(const std::vector<std::string>&) {
  const TextArg args[] = {title()};
  return async::makeReadyFuture(form::text("deleteMultipTip", args));
}

}  // namespace tw::ui

#include "moc_list_page_model.cpp"
