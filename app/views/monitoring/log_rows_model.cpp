#include "views/monitoring/log_rows_model.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "ui/kit/typed_list_model.h"

namespace tw::monitoring {

namespace {

// One step of the walk from the shown rows to the next ones, both in rising sequence order.
enum class Step { keep, drop, add };

// Walks both lists once; step(kind, oldIndex, nextIndex) for each entry. An entry whose sequence
// stays but whose record is another (a list that started over) goes and comes back.
template <class F>
void walk(const std::vector<LogRowsModel::Entry>& old, const std::vector<LogRowsModel::Entry>& next,
          F step) {
  size_t i = 0, j = 0;
  while (i < old.size() || j < next.size()) {
    if (j == next.size() || (i < old.size() && old[i].sequence < next[j].sequence)) {
      step(Step::drop, i++, j);
    } else if (i == old.size() || next[j].sequence < old[i].sequence) {
      step(Step::add, i, j++);
    } else if (*old[i].log == *next[j].log) {
      step(Step::keep, i++, j++);
    } else {
      step(Step::drop, i++, j);
      step(Step::add, i, j++);
    }
  }
}

}  // namespace

LogRowsModel::LogRowsModel(QObject* parent) : QAbstractListModel(parent) {
  rebindLater_.setSingleShot(true);
  rebindLater_.setInterval(0);
  connect(&rebindLater_, &QTimer::timeout, this, [this] { announcePending(kRebindsPerTurn); });
}

void LogRowsModel::announcePending(std::size_t most) {
  for (std::size_t n = 0; n < most && !pending_.empty(); ++n) {
    auto [row, roles] = std::move(pending_.back());
    pending_.pop_back();
    const QModelIndex at = index(row);
    emit dataChanged(at, at, roles);
  }
  if (pending_.empty())
    rebindLater_.stop();
  else
    rebindLater_.start();
}

void LogRowsModel::show(std::vector<Entry> entries, std::shared_ptr<const void> keep) {
  // The rows move now: what waits is told while its rows are still where it says.
  announcePending(pending_.size());
  const int before = count(), hiddenBefore = hidden();
  // The old records stay alive until every row points into the new ones.
  const std::shared_ptr<const void> old = std::move(keep_);
  keep_ = std::move(keep);
  all_ = std::move(entries);
  std::vector<Entry> next = exposed();
  if (!applyTail(next)) applyRuns(next);
  if (count() != before) emit countChanged();
  if (hidden() != hiddenBefore) emit hiddenChanged();
}

std::vector<LogRowsModel::Entry> LogRowsModel::exposed() const {
  const std::size_t from = tail_ > 0 && all_.size() > tail_ ? all_.size() - tail_ : 0;
  return {all_.begin() + static_cast<std::ptrdiff_t>(from), all_.end()};
}

void LogRowsModel::setTail(std::size_t rows) {
  if (rows == tail_) return;
  announcePending(pending_.size());
  const int hiddenBefore = hidden();
  tail_ = rows;
  std::vector<Entry> next = exposed();
  // The tail is always the end of all_, so the change is rows at the top only.
  if (next.size() > rows_.size()) {
    const auto added = static_cast<std::ptrdiff_t>(next.size() - rows_.size());
    beginInsertRows(QModelIndex(), 0, static_cast<int>(added) - 1);
    rows_.insert(rows_.begin(), next.begin(), next.begin() + added);
    endInsertRows();
  } else if (next.size() < rows_.size()) {
    const auto dropped = static_cast<std::ptrdiff_t>(rows_.size() - next.size());
    beginRemoveRows(QModelIndex(), 0, static_cast<int>(dropped) - 1);
    rows_.erase(rows_.begin(), rows_.begin() + dropped);
    endRemoveRows();
  }
  if (hidden() != hiddenBefore) emit hiddenChanged();
}

bool LogRowsModel::applyTail(std::vector<Entry>& next) {
  if (rows_.empty() || next.empty()) return false;
  const auto firstKept =
      std::lower_bound(rows_.begin(), rows_.end(), next.front().sequence,
                       [](const Entry& e, std::uint64_t s) { return e.sequence < s; });
  const auto drop = static_cast<std::size_t>(firstKept - rows_.begin());
  const std::size_t kept = rows_.size() - drop;
  if (kept > next.size()) return false;
  // One pass over the kept rows; a record at the same address is the same record.
  for (std::size_t k = 0; k < kept; ++k) {
    const Entry& was = rows_[drop + k];
    const Entry& now = next[k];
    if (was.sequence != now.sequence || (was.log != now.log && !(*was.log == *now.log)))
      return false;
  }
  // A tail that moved on by more than half its rows is rewritten in place: the view rebinds
  // the cards it has instead of making new ones (removed cards reach its pool only after the
  // inserted rows were built).
  if (tail_ > 0 && next.size() == rows_.size() && drop * 2 > rows_.size()) {
    rewrite(std::move(next), drop);
    return true;
  }
  if (drop > 0) {
    beginRemoveRows(QModelIndex(), 0, static_cast<int>(drop) - 1);
    for (std::size_t k = 0; k < drop; ++k) cache_.erase(rows_[k].sequence);
    rows_.erase(rows_.begin(), firstKept);
    endRemoveRows();
  }
  for (std::size_t k = 0; k < kept; ++k) rows_[k] = next[k];
  if (next.size() > kept) {
    beginInsertRows(QModelIndex(), static_cast<int>(kept), static_cast<int>(next.size()) - 1);
    rows_.insert(rows_.end(), next.begin() + static_cast<std::ptrdiff_t>(kept), next.end());
    endInsertRows();
  }
  return true;
}

void LogRowsModel::rewrite(std::vector<Entry> next, std::size_t dropped) {
  // The cards a view has read are the rows parsed: their texts before, to tell what changed.
  std::vector<std::optional<LogRow>> before(rows_.size());
  for (std::size_t k = 0; k < rows_.size(); ++k)
    if (auto it = cache_.find(rows_[k].sequence); it != cache_.end()) before[k] = it->second;
  for (std::size_t k = 0; k < dropped; ++k) cache_.erase(rows_[k].sequence);
  rows_ = std::move(next);
  // A card rebinds only the texts that changed, so an unchanged text is not laid out again;
  // rows no view read announce every role, a run of them in one signal (a flood rewrites
  // thousands, of which a view shows a few dozen). Only the read rows nearest the end rebind
  // in this turn; those above wait for the next turns, nearest first, so the cards on screen
  // always show entries in order, the older ones still above the new.
  std::size_t now = 0;
  std::size_t firstNow = rows_.size();
  for (std::size_t k = rows_.size(); k-- > 0 && now < kRebindsPerTurn;)
    if (before[k]) ++now, firstNow = k;
  for (std::size_t k = 0; k < firstNow; ++k)
    if (before[k])
      pending_.emplace_back(static_cast<int>(k), changedRoles(*before[k], parsed(rows_[k])));
  if (!pending_.empty()) rebindLater_.start();
  for (std::size_t k = 0; k < rows_.size();) {
    if (before[k]) {
      if (k >= firstNow) {
        const QModelIndex at = index(static_cast<int>(k));
        emit dataChanged(at, at, changedRoles(*before[k], parsed(rows_[k])));
      }
      ++k;
      continue;
    }
    std::size_t end = k + 1;
    while (end < rows_.size() && !before[end]) ++end;
    emit dataChanged(index(static_cast<int>(k)), index(static_cast<int>(end) - 1));
    k = end;
  }
}

QList<int> LogRowsModel::changedRoles(const LogRow& was, const LogRow& now) {
  QList<int> roles{keyRole()};
  int i = 0;
  std::apply(
      [&](const auto&... f) {
        ((was.*(f.member) != now.*(f.member) ? roles.push_back(fieldRole(i)) : void(), ++i), ...);
      },
      LogRow::fields());
  return roles;
}

void LogRowsModel::applyRuns(std::vector<Entry>& next) {
  int runs = 0;
  Step last = Step::keep;
  walk(rows_, next, [&](Step s, size_t, size_t) {
    if (s != Step::keep && s != last) ++runs;
    last = s;
  });
  if (runs == 0) {
    rows_ = std::move(next);
    return;
  }
  if (runs > kMaxRuns) {
    beginResetModel();
    rows_ = std::move(next);
    cache_.clear();
    endResetModel();
    return;
  }
  // Run by run from the top: `row` is where the walk stands in the rows as they are now.
  const std::vector<Entry> old = rows_;
  int row = 0;
  size_t runStart = 0;
  Step current = Step::keep;
  auto flush = [&](size_t endOld, size_t endNext) {
    if (current == Step::drop) {
      const int n = static_cast<int>(endOld - runStart);
      beginRemoveRows(QModelIndex(), row, row + n - 1);
      for (size_t k = runStart; k < endOld; ++k) cache_.erase(old[k].sequence);
      rows_.erase(rows_.begin() + row, rows_.begin() + row + n);
      endRemoveRows();
    } else if (current == Step::add) {
      const int n = static_cast<int>(endNext - runStart);
      beginInsertRows(QModelIndex(), row, row + n - 1);
      rows_.insert(rows_.begin() + row, next.begin() + static_cast<std::ptrdiff_t>(runStart),
                   next.begin() + static_cast<std::ptrdiff_t>(endNext));
      endInsertRows();
      row += n;
    }
  };
  walk(old, next, [&](Step s, size_t i, size_t j) {
    if (s != current) {
      flush(i, j);
      current = s;
      runStart = s == Step::add ? j : i;
    }
    if (s == Step::keep) rows_[static_cast<size_t>(row++)] = next[j];
  });
  flush(old.size(), next.size());
}

void LogRowsModel::setMask(SecretMask mask) {
  if (mask == mask_) return;
  mask_ = std::move(mask);
  cache_.clear();
  // Every row is told below.
  pending_.clear();
  rebindLater_.stop();
  if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1));
}

const LogRow& LogRowsModel::at(int entry) const { return parsed(all_[static_cast<size_t>(entry)]); }

const LogRow& LogRowsModel::parsed(const Entry& e) const {
  if (auto it = cache_.find(e.sequence); it != cache_.end()) return it->second;
  if (cache_.size() >= kCachedRows) cache_.clear();
  ++parsed_;
  if (mask_.empty()) return cache_.emplace(e.sequence, logRowOf(*e.log, e.sequence)).first->second;
  Log masked = *e.log;
  masked.payload = mask_.apply(masked.payload);
  return cache_.emplace(e.sequence, logRowOf(masked, e.sequence)).first->second;
}

int LogRowsModel::rowOfSequence(std::uint64_t sequence) const {
  const auto it = std::lower_bound(all_.begin(), all_.end(), sequence,
                                   [](const Entry& e, std::uint64_t s) { return e.sequence < s; });
  return it != all_.end() && it->sequence == sequence ? static_cast<int>(it - all_.begin()) : -1;
}

QVariant LogRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
  const Entry& e = rows_[static_cast<size_t>(index.row())];
  if (role == keyRole()) return QString::number(e.sequence);
  // A role the rows do not have parses nothing.
  constexpr int kFields =
      static_cast<int>(std::tuple_size_v<std::decay_t<decltype(LogRow::fields())>>);
  if (role < fieldRole(0) || role >= fieldRole(kFields)) return {};
  const LogRow& r = parsed(e);
  QVariant out;
  int i = 0;
  std::apply(
      [&](const auto&... f) {
        ((fieldRole(i++) == role ? (out = ui::typed_rows::roleValue(r.*(f.member)), 0) : 0), ...);
      },
      LogRow::fields());
  return out;
}

QHash<int, QByteArray> LogRowsModel::roleNames() const {
  QHash<int, QByteArray> names{{keyRole(), QByteArrayLiteral("key")}};
  int i = 0;
  std::apply(
      [&](const auto&... f) { ((names.insert(fieldRole(i++), ui::typed_rows::roleName(f))), ...); },
      LogRow::fields());
  return names;
}

}  // namespace tw::monitoring

#include "moc_log_rows_model.cpp"
