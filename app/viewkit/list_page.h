// ListPage<Entry, Key, Row>: the list page over a caller's entries: the caller says how to read
// them, how one entry's row looks, and what add, reorder, delete, search and a row's menu do;
// the page keeps only its search and the selected keys. Rows are built only where a view reads
// them (LazyRecordModel), a drag is one move of one row, and an entry's search text is made once
// per snapshot of the entries, so a keystroke in a list of 200,000 matches without rebuilding it.
//
//   list_ = new ui::ListPage<Rule, int64_t, RuleRow>(this, {
//       .title = l10n->rule(), .items = [this] { return rules_; }, .row = ruleRow, ...});
//   // and whenever the rules change: list_->refresh();
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "record/record.h"
#include "ui/form/form_messages.h"
#include "ui/kit/lazy_record_model.h"
#include "viewkit/list_page_model.h"

namespace tw::ui {

// A key as the rows carry it: 64-bit ids stay exact.
inline std::string listKeyText(const std::string& key) { return key; }
inline std::string listKeyText(const QString& key) { return key.toStdString(); }
template <class K>
  requires std::is_integral_v<K>
std::string listKeyText(K key) {
  return std::to_string(key);
}

template <class Entry, class Key, Record Row>
class ListPage final : public ListPageModel {
 public:
  using Entries = std::shared_ptr<const std::vector<Entry>>;
  struct RowState {
    bool selecting = false;  // anything is selected
    bool selected = false;   // this entry is
  };
  struct Config {
    QString title;  // also {0} of the delete question
    // The entries in display order; null while they load. Read at every refresh.
    std::function<Entries()> items;
    std::function<Row(const Entry&, RowState)> row;
    // The entry at `from` now stands at `to`.
    std::function<void(int from, int to)> reorder;
    std::function<void()> add;
    // The add menu's first item; not given: "Add".
    QString addText;
    // Offered in the add menu as "Quick edit" when given.
    std::function<void()> quickEdit;
    // Shown after "Add" in the add menu.
    std::vector<MenuItem> addMenuItems;
    QString emptyText;
    std::optional<double> rowHeight;
    std::function<Key(const Entry&)> keyOf;
    // The keys to delete, in entry order.
    std::function<void(const std::vector<Key>&)> remove;
    // The delete question's text for the keys about to go (such as who still uses them); not
    // given: the selected-entries question; an empty text deletes without asking.
    std::function<async::Future<QString>(const std::vector<Key>&)> deleteText;
    // The texts a search looks in (each may be none); not given: no search.
    std::function<std::vector<std::optional<QString>>(const Entry&)> searchTerms;
    // Not given: no row menus and no sort mode.
    std::function<std::vector<MenuItem>(const Entry&)> rowMenu;
  };

  ListPage(ViewModel* owner, Config config) : ListPageModel(owner), config_(std::move(config)) {
    refresh();
  }

  QString title() const override { return config_.title; }
  QString emptyText() const override { return config_.emptyText; }
  double rowHeight() const override { return config_.rowHeight.value_or(0); }
  QAbstractItemModel* rowsModel() override { return &rows_; }
  const LazyRecordModel<Row, Entry>& rows() const { return rows_; }
  bool searchable() const override { return static_cast<bool>(config_.searchTerms); }
  bool hasRowMenu() const override { return static_cast<bool>(config_.rowMenu); }
  bool addHasMenu() const override { return config_.quickEdit || !config_.addMenuItems.empty(); }

  void refresh() override {
    Entries items = config_.items ? config_.items() : nullptr;
    if (items != snapshot_) texts_.clear();
    snapshot_ = items;
    std::vector<std::string> keys, shown;
    std::vector<typename Model::Entry> entries;
    if (items) {
      keys.reserve(items->size());
      const bool filter = searching();
      for (const Entry& e : *items) {
        std::string key = listKeyText(config_.keyOf(e));
        keys.push_back(key);
        if (filter && !matches(searchTextOf(e))) continue;
        shown.push_back(key);
        entries.push_back({std::move(key), {items, &e}, false});
      }
    }
    rows_.set(
        std::move(entries), [this](const typename Model::Entry& e) { return rowOf(e); },
        selectionGeneration() * 1'000'003u + rowsGeneration_);
    keys_ = std::move(keys);
    shownKeys_ = std::move(shown);
    setShown(!items, static_cast<int>(keys_.size()), static_cast<int>(shownKeys_.size()));
  }

  // What the rows show beyond their entries changed (the caller's checks): every row a view
  // read is built again, and tells only the roles that changed.
  void refreshRows() {
    ++rowsGeneration_;
    refresh();
  }

  void add() override {
    if (config_.add) config_.add();
  }

 protected:
  std::vector<MenuItem> addMenuItems() const override {
    std::vector<MenuItem> out{
        {config_.addText.isEmpty() ? form::text("add") : config_.addText, config_.add}};
    out.insert(out.end(), config_.addMenuItems.begin(), config_.addMenuItems.end());
    if (config_.quickEdit) out.push_back({form::text("quickEdit"), config_.quickEdit});
    return out;
  }
  std::vector<MenuItem> rowMenuItems(const std::string& key) const override {
    const int row = rows_.rowOf(key);
    if (row < 0 || !config_.rowMenu) return {};
    return config_.rowMenu(*rows_.entryAt(row).source);
  }
  void moveEntry(int from, int to) override {
    // Shown at once; the caller's list in its new order then arrives with nothing to tell.
    rows_.moveOne(from, to);
    if (config_.reorder) config_.reorder(from, to);
  }
  void deleteKeys(const std::vector<std::string>& keys) override {
    if (config_.remove && snapshot_) config_.remove(keysOf(keys));
  }
  async::Future<QString> deleteQuestion(const std::vector<std::string>& keys) override {
    if (!config_.deleteText || !snapshot_) return ListPageModel::deleteQuestion(keys);
    return config_.deleteText(keysOf(keys));
  }
  void selectionShown() override {
    // The same entries under a new selection: only the rows a view read are built again.
    refresh();
  }
  std::vector<std::string> presentKeys(
      const std::unordered_set<std::string>& stored) const override {
    std::vector<std::string> out;
    for (const std::string& k : keys_)
      if (stored.contains(k)) out.push_back(k);
    return out;
  }
  std::vector<std::string> shownAmong(const std::vector<std::string>& keys) const override {
    const std::unordered_set<std::string> wanted(keys.begin(), keys.end());
    std::vector<std::string> out;
    for (const std::string& k : shownKeys_)
      if (wanted.contains(k)) out.push_back(k);
    return out;
  }
  std::vector<std::string> shownKeys() const override { return shownKeys_; }

 private:
  using Model = LazyRecordModel<Row, Entry>;

  std::vector<Key> keysOf(const std::vector<std::string>& keys) const {
    const std::unordered_set<std::string> wanted(keys.begin(), keys.end());
    std::vector<Key> out;
    for (const Entry& e : *snapshot_) {
      Key k = config_.keyOf(e);
      if (wanted.contains(listKeyText(k))) out.push_back(std::move(k));
    }
    return out;
  }
  Row rowOf(const typename Model::Entry& e) const {
    return config_.row(*e.source, {selecting(), isSelected(e.key)});
  }
  bool matches(const QString& lowered) const {
    for (const QString& term : query().terms())
      if (!lowered.contains(term)) return false;
    return true;
  }
  // Joined and lower-cased once per entry of the current snapshot: a new query re-matches the
  // same texts.
  const QString& searchTextOf(const Entry& e) {
    auto it = texts_.find(&e);
    if (it != texts_.end()) return it->second;
    QStringList parts;
    for (const std::optional<QString>& t : config_.searchTerms(e))
      if (t) parts << *t;
    return texts_.emplace(&e, parts.join(QLatin1Char('\n')).toLower()).first->second;
  }

  Config config_;
  Model rows_;
  Entries snapshot_;
  std::vector<std::string> keys_, shownKeys_;
  std::unordered_map<const Entry*, QString> texts_;
  std::size_t rowsGeneration_ = 0;
};

}  // namespace tw::ui
