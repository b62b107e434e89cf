// LazyRecordModel<Row, Source>: a keyed list model whose rows hold their records, not their
// texts: a row's texts are built the first time a view reads it and kept until its record, its
// stripe or the texts' context change. A new list of ten thousand records then builds the rows
// on screen, not all of them. The roles are those of TypedListModel<Row> (key, then the fields
// of Row's field table), so views do not tell them apart.
#pragma once

#include <QVariant>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "record/record.h"
#include "ui/kit/keyed_list_model.h"
#include "ui/kit/typed_list_model.h"

namespace tw::ui {

template <Record Row, class Source>
class LazyRecordModel : public KeyedListModel {
 public:
  struct Entry {
    std::string key;
    std::shared_ptr<const Source> source;  // shares the snapshot it points into
    bool striped = false;
    mutable std::shared_ptr<const Row> built = {};
  };
  // Builds the row of an entry in the context given to set().
  using Build = std::function<Row(const Entry&)>;

  explicit LazyRecordModel(QObject* parent = nullptr) : KeyedListModel(parent) {
    // Its views are plain lists of long lists: a search is a reset, not thousands of runs.
    resetsScattered_ = true;
  }

  static constexpr int keyRole() { return typed_rows::kKeyRole; }
  static constexpr int fieldRole(int field) { return typed_rows::fieldRole(field); }

  // A new list, its rows built by `build`. `context` stands for everything besides the record
  // and the stripe that the texts depend on (columns, the clock's second, the language): a row
  // whose record, stripe and context stay keeps its texts. A changed row is announced only if a
  // view has read it, and with the roles whose texts changed. The first of entries sharing a
  // key is taken.
  void set(std::vector<Entry> next, Build build, std::size_t context) {
    const bool sameContext = context == context_ && build_;
    build_ = std::move(build);
    context_ = context;
    std::vector<Entry> unique;
    std::vector<int> from;
    // A live list mostly comes back with the same keys in the same order: no diff to run, and
    // the keys, unique now, are unique then.
    if (sameKeysInOrder(next)) {
      unique = std::move(next);
      from.resize(unique.size());
      std::iota(from.begin(), from.end(), 0);
    } else {
      placeKeyed(next, unique, from);
      // Every row took its new entry in the reset, and the views read them afresh.
      if (lastApplyReset()) return;
    }
    // Runs of changed rows with the same changed roles, each announced once.
    int first = -1;
    QList<int> runRoles;
    auto flush = [&](int last) {
      if (first >= 0) emit dataChanged(index(first), index(last), runRoles);
      first = -1;
    };
    for (int i = 0; i < count(); ++i) {
      const auto u = static_cast<size_t>(i);
      if (from[u] < 0) {
        flush(i - 1);
        continue;
      }
      Entry& kept = bySlot_[static_cast<size_t>(slotAt(i))];
      Entry& want = unique[u];
      // A row no view has read takes its new entry untold, unlike any other: comparing its
      // record would cost more than it saves on a list of ten thousand.
      if (!kept.built) {
        kept = std::move(want);
        flush(i - 1);
        continue;
      }
      if (unchanged(kept, want, sameContext)) {
        // Lets go of the old snapshot: a row that stays points into the new one.
        kept.source = std::move(want.source);
        flush(i - 1);
        continue;
      }
      // A row that was read is built again now, as its view reads it at once, and tells only
      // the fields whose texts changed: on a live table most cells of a row keep theirs, and
      // each told cell lays its text out again.
      const std::shared_ptr<const Row> before = std::move(kept.built);
      kept = std::move(want);
      QList<int> roles = typed_rows::changedFieldRoles(*before, builtOf(kept));
      if (roles.isEmpty()) {
        flush(i - 1);
        continue;
      }
      if (first >= 0 && roles == runRoles) continue;
      flush(i - 1);
      first = i;
      runRoles = std::move(roles);
    }
    flush(count() - 1);
  }

  // The caller moved one record from `from` to `to` (its index after the move): told as one
  // move, with no diff, so a drag in a list of 200,000 rows costs a shift of its places. The
  // next set() with the moved list finds its keys in order. False when out of range.
  bool moveOne(int from, int to) { return moveOneRowBySlot(from, to); }

  // The built row at a list row.
  const Row& at(int row) const { return builtOf(bySlot_[static_cast<size_t>(slotAt(row))]); }
  const Entry& entryAt(int row) const { return bySlot_[static_cast<size_t>(slotAt(row))]; }
  const std::string& keyAt(int row) const { return keyAtRow(row); }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
    if (role == keyRole()) return QString::fromStdString(keyAtRow(index.row()));
    return typed_rows::fieldRoleValue(at(index.row()), role);
  }
  QHash<int, QByteArray> roleNames() const override { return typed_rows::roleNamesOf<Row>(); }

 private:
  // Whether a row kept shows what its new entry would: same stripe, same record, same context.
  static bool unchanged(const Entry& kept, const Entry& want, bool sameContext) {
    return sameContext && kept.striped == want.striped &&
           (kept.source == want.source ||
            (kept.source && want.source && *kept.source == *want.source));
  }
  // The first entry of each key, in `unique`, and where each continues a current row (-1: a
  // new one), its rows placed by the keyed diff.
  void placeKeyed(std::vector<Entry>& next, std::vector<Entry>& unique, std::vector<int>& from) {
    std::vector<std::string> newKeys;
    unique.reserve(next.size());
    from.reserve(next.size());
    // The keys are told apart before any entry moves: a moved-from short key no longer holds
    // the text a view of it would compare.
    std::vector<std::size_t> kept;
    kept.reserve(next.size());
    {
      std::unordered_set<std::string_view> seen;
      seen.reserve(next.size());
      for (std::size_t i = 0; i < next.size(); ++i)
        if (seen.insert(next[i].key).second) kept.push_back(i);
    }
    for (const std::size_t i : kept) {
      Entry& e = next[i];
      const int at = findRow(e.key, [](int) { return true; });
      from.push_back(at);
      if (at < 0) newKeys.push_back(e.key);
      unique.push_back(std::move(e));
    }
    // The keyed diff places the rows; those that stay take their new entries in set(), which
    // announces them.
    applyMatchedBySlot(bySlot_, unique, std::move(newKeys), from,
                       [](const Entry&, const Entry&) { return true; });
  }
  bool sameKeysInOrder(const std::vector<Entry>& next) const {
    if (next.size() != static_cast<std::size_t>(count())) return false;
    for (std::size_t i = 0; i < next.size(); ++i)
      if (next[i].key != keyAtRow(static_cast<int>(i))) return false;
    return true;
  }
  const Row& builtOf(const Entry& e) const {
    if (!e.built) e.built = std::make_shared<const Row>(build_(e));
    return *e.built;
  }

  std::vector<Entry> bySlot_;
  Build build_;
  std::size_t context_ = 0;
};

}  // namespace tw::ui
