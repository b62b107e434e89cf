// SharedListRows<Row, Entry>: the rows of a list page over a SharedList of records, read by
// index: a new list costs its count and the rows a view reads, whatever its length. A row's
// texts are built when a view first reads it and kept until its record or the texts' context
// change. A later list is compared through the chunks it shares with the one shown, so an edit
// is told as the rows it inserted, removed or changed, and a drag as one move.
#pragma once

#include <QAbstractListModel>
#include <QVariant>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "providers/database/shared_list.h"
#include "record/record.h"
#include "ui/kit/typed_list_model.h"

namespace tw::ui {

template <Record Row, class Entry>
class SharedListRows : public QAbstractListModel {
 public:
  using List = SharedList<Entry>;
  using Build = std::function<Row(const Entry&)>;
  using KeyOf = std::function<std::string(const Entry&)>;

  SharedListRows(KeyOf keyOf, QObject* parent = nullptr)
      : QAbstractListModel(parent), keyOf_(std::move(keyOf)) {}

  static constexpr int keyRole() { return typed_rows::kKeyRole; }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : count();
  }
  int count() const { return count_; }
  const List& list() const { return list_; }
  bool showsOnlySome() const { return shownOnly_; }
  // The entries shown while only some are, ascending.
  const std::vector<std::uint32_t>& shownEntries() const { return matches_; }
  // The entry index of a shown row.
  std::size_t entryIndex(int row) const {
    return shownOnly_ ? matches_[static_cast<std::size_t>(row)] : static_cast<std::size_t>(row);
  }
  const Entry& entryAt(int row) const { return list_[entryIndex(row)]; }
  std::string keyAt(int row) const { return keyOf_(entryAt(row)); }
  const Row& at(int row) const { return builtOf(entryAt(row)); }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() < 0 || index.row() >= count() ||
        entryIndex(index.row()) >= list_.size())
      return {};
    if (role == keyRole()) return QString::fromStdString(keyAt(index.row()));
    return typed_rows::fieldRoleValue(at(index.row()), role);
  }
  QHash<int, QByteArray> roleNames() const override { return typed_rows::roleNamesOf<Row>(); }

  // The builder of the rows and what besides the record their texts depend on: a new context
  // tells every row changed, and views read the ones they show again.
  void setBuild(Build build, std::size_t context) {
    const bool changed = build_ && context != context_;
    build_ = std::move(build);
    context_ = context;
    if (!changed) return;
    for (auto& [key, cached] : cache_) cached.row.reset();
    if (count() > 0) emit dataChanged(index(0), index(count() - 1));
  }

  // The whole list shown, told by what changed since the list shown before.
  void showAll(const List& next) {
    if (shownOnly_ || !shown_) {
      reset(next, std::nullopt);
      return;
    }
    const List before = list_;
    std::vector<std::pair<int, QList<int>>> changed;
    // The rows read between the steps are those of the new list (the count tells how many).
    list_ = next;
    for (const auto& span : next.spansFrom(before)) applySpan(before, next, span, changed);
    count_ = static_cast<int>(list_.size());
    for (const auto& [row, roles] : changed) emit dataChanged(index(row), index(row), roles);
  }
  // Only these entries of `next` (ascending indices) shown: a new set of rows (a search).
  void showOnly(const List& next, std::vector<std::uint32_t> matches) {
    reset(next, std::move(matches));
  }

  // The caller moved the entry at row `from` to row `to` (its index after the move): one move,
  // and the list shown becomes the moved one, so the caller's list in its new order then
  // arrives with nothing to tell. False out of range or while only some entries are shown.
  bool moveOne(int from, int to) {
    if (shownOnly_ || from < 0 || to < 0 || from >= count() || to >= count()) return false;
    if (from == to) return true;
    const auto f = static_cast<std::size_t>(from), t = static_cast<std::size_t>(to);
    List moved = list_.erased(f).inserted(t, list_[f]);
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    forgetTouched(list_, moved);
    list_ = std::move(moved);
    endMoveRows();
    return true;
  }

 private:
  struct Cached {
    const Entry* at = nullptr;  // the record it was built from, alive while its chunk is shown
    std::shared_ptr<const Row> row;
  };

  const Row& builtOf(const Entry& e) const {
    Cached& c = cache_[keyOf_(e)];
    if (c.at != &e || !c.row) {
      c.at = &e;
      c.row = std::make_shared<const Row>(build_(e));
    }
    return *c.row;
  }

  void reset(const List& next, std::optional<std::vector<std::uint32_t>> matches) {
    beginResetModel();
    // Rows read from a list no longer shown may point into freed chunks: built again.
    cache_.clear();
    list_ = next;
    shownOnly_ = matches.has_value();
    matches_ = matches ? std::move(*matches) : std::vector<std::uint32_t>{};
    count_ = static_cast<int>(shownOnly_ ? matches_.size() : list_.size());
    shown_ = true;
    endResetModel();
  }

  // The rows read from chunks `next` does not share with `before` are built again when read.
  void forgetTouched(const List& before, const List& next) {
    if (cache_.empty()) return;
    for (const auto& span : next.spansFrom(before))
      for (std::size_t i = span.before; i < span.before + span.beforeCount; ++i)
        cache_.erase(keyOf_(before[i]));
  }

  // One span of chunks that differ: the rows of the same key at both ends stay (told changed
  // when a view read them and their texts differ), the rest between goes and comes as one run
  // each. Spans come in order, so the rows before this one stand as in `next` already.
  void applySpan(const List& before, const List& next, const typename List::Span& span,
                 std::vector<std::pair<int, QList<int>>>& changed) {
    std::vector<std::pair<std::size_t, std::shared_ptr<const Row>>> reread;  // new index, old row
    auto keep = [&](std::size_t o, std::size_t n) {
      if (keyOf_(before[o]) != keyOf_(next[n])) return false;
      if (!(before[o] == next[n]) && !cache_.empty()) {
        const auto it = cache_.find(keyOf_(before[o]));
        if (it != cache_.end() && it->second.row && it->second.at == &before[o])
          reread.emplace_back(n, it->second.row);
      }
      return true;
    };
    std::size_t head = 0;
    const std::size_t most = std::min(span.beforeCount, span.count);
    while (head < most && keep(span.before + head, span.at + head)) ++head;
    std::size_t tail = 0;
    while (tail < most - head &&
           keep(span.before + span.beforeCount - 1 - tail, span.at + span.count - 1 - tail))
      ++tail;
    // The records of these chunks may be freed with the list before: read again when shown.
    if (!cache_.empty())
      for (std::size_t i = span.before; i < span.before + span.beforeCount; ++i)
        cache_.erase(keyOf_(before[i]));
    const auto first = static_cast<int>(span.at + head);
    const auto gone = static_cast<int>(span.beforeCount - head - tail);
    const auto come = static_cast<int>(span.count - head - tail);
    if (gone > 0) {
      beginRemoveRows({}, first, first + gone - 1);
      count_ -= gone;
      endRemoveRows();
    }
    if (come > 0) {
      beginInsertRows({}, first, first + come - 1);
      count_ += come;
      endInsertRows();
    }
    for (auto& [n, old] : reread) {
      const QList<int> roles = typed_rows::changedFieldRoles(*old, builtOf(next[n]));
      if (!roles.isEmpty()) changed.emplace_back(static_cast<int>(n), roles);
    }
  }

  KeyOf keyOf_;
  Build build_;
  std::size_t context_ = 0;
  List list_;
  bool shown_ = false;
  bool shownOnly_ = false;
  std::vector<std::uint32_t> matches_;
  int count_ = 0;
  mutable std::unordered_map<std::string, Cached> cache_;
};

}  // namespace tw::ui
