#include "ui/list/animated_list_model.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "ui/kit/key_index.h"
#include "ui/list/released_values.h"
#include "ui/motion/ui_frame_clock.h"
#include "ui/motion/curve.h"
#include "ui/motion/ticker.h"

namespace tw::ui {

namespace {
// 80 KiB of replaced items: above the size at which glibc tidies its small free blocks on a
// free, below the one at which it maps blocks of their own.
constexpr int kLongList = 80 * 1024 / static_cast<int>(sizeof(QVariant));

const Curve& easeInCubic() {
  static const Curve c = Curve::cubic(0.55, 0.055, 0.675, 0.19);
  return c;
}

// The shared data of a map item: the same address means the same map, handed on unchanged by
// the source (a changed row gets a map of its own). None for other items. Read without reaching
// into the map: following its pointer would cost a cache miss per row of a long list.
const void* identityOf(const QVariant& item) {
  static_assert(sizeof(QVariantMap) == sizeof(void*));
  const QVariant::Private& p = item.data_ptr();
  if (p.typeInterface() != QMetaType::fromType<QVariantMap>().iface()) return nullptr;
  const void* d = nullptr;
  std::memcpy(&d, p.storage(), sizeof d);
  return d;
}
}  // namespace

AnimatedListModel::AnimatedListModel(QObject* parent)
    : KeyedListModel(parent),
      source_([this](const std::vector<std::string>& keys,
                     const QVariantList& items) { apply(keys, items); },
              AnimatedSource::Timing::oncePerChange),
      ticker_(std::make_unique<Ticker>(uiFrameClock(), [this](std::int64_t us) { tick(us); })) {}

AnimatedListModel::~AnimatedListModel() = default;

void AnimatedListModel::setSource(QAbstractItemModel* source) {
  if (source == source_.model()) return;
  source_.follow(source, this);
  emit sourceChanged();
}

QVariant AnimatedListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const Row& r = rowAt(index.row());
  switch (role) {
    case KeyRole:
      return QString::fromStdString(keyAtRow(index.row()));
    case ItemRole:
      return r.item;
    case PhaseRole:
      return static_cast<int>(r.phase);
    default:
      return {};
  }
}

QHash<int, QByteArray> AnimatedListModel::roleNames() const {
  return {{KeyRole, "key"}, {ItemRole, "item"}, {PhaseRole, "phase"}};
}

void AnimatedListModel::setKeyField(const QString& field) {
  if (keyField_ == field) return;
  keyField_ = field;
  source_.setKeyRole(field);
  emit keyFieldChanged();
}

void AnimatedListModel::setDuration(int ms) {
  ms = std::max(ms, 0);
  if (durationMs_ == ms) return;
  durationMs_ = ms;
  emit durationChanged();
  if (durationMs_ == 0 && running()) settle();
}

double AnimatedListModel::entering() const { return curves::easeOutCubic().transform(t_); }
double AnimatedListModel::leaving() const { return easeInCubic().transform(1 - t_); }
bool AnimatedListModel::running() const { return ticker_->isActive(); }

void AnimatedListModel::apply(const std::vector<std::string>& keys, QVariantList items) {
  const bool wasRunning = running();
  const int n = static_cast<int>(items.size());
  const int shownCount = count();
  auto dropped = [&](int row) { return wasRunning && rowAt(row).phase == keyed::Phase::leaving; };

  // The row each item continues. Most items continue the row after the one the item before
  // continued, so that row is tried first; only the others are looked up. Rows that were leaving
  // when a change comes are gone: a key whose row was leaving comes back as a new row.
  Scratch& w = scratch_;
  w.was.assign(static_cast<size_t>(n), -1);
  w.keyAt.assign(static_cast<size_t>(n), -1);
  std::vector<std::string> unmatchedKeys;  // keys of the items no row continues
  int guess = 0;                           // the row after the last one continued
  for (int i = 0; i < n; ++i) {
    const std::string& key = keys[static_cast<size_t>(i)];
    const bool guessable = guess < shownCount && !dropped(guess);
    const int r = guessable && keyAtRow(guess) == key
                      ? guess
                      : findRow(key, [&](int row) { return !dropped(row); });
    if (r < 0) {
      w.keyAt[static_cast<size_t>(i)] = static_cast<int>(unmatchedKeys.size());
      unmatchedKeys.push_back(key);
    }
    w.was[static_cast<size_t>(i)] = r;
    if (r >= 0) guess = r + 1;
  }

  // The first of duplicate keys counts.
  w.matches.clear();
  w.claimed.assign(static_cast<size_t>(shownCount), 0);
  KeyIndex fresh(16);
  for (int i = 0; i < n; ++i) {
    const int r = w.was[static_cast<size_t>(i)];
    if (r >= 0) {
      if (w.claimed[static_cast<size_t>(r)]) continue;
      w.claimed[static_cast<size_t>(r)] = 1;
    } else if (!fresh.insert(unmatchedKeys[static_cast<size_t>(w.keyAt[static_cast<size_t>(i)])],
                             i)) {
      continue;
    }
    w.matches.push_back({i, r});
  }
  w.shown.clear();
  for (int r = 0; r < shownCount; ++r) w.shown.push_back(rowAt(r).phase);
  const keyed::MatchedPlan plan = keyed::plan(w.shown, w.matches, wasRunning);
  ticker_->stop();

  std::vector<Row>& next = w.next;
  std::vector<int>& from = w.from;
  next.clear();
  from.clear();
  std::vector<std::string> newKeys;
  bool moving = false;
  const bool animate = plan.animated && durationMs_ > 0 && !building_;
  for (const keyed::Placed& s : plan.rows) {
    const keyed::Phase phase = animate ? s.phase : keyed::Phase::settled;
    if (s.next >= 0) {
      next.push_back({items[s.next], phase});
      if (s.was < 0)
        newKeys.push_back(
            std::move(unmatchedKeys[static_cast<size_t>(w.keyAt[static_cast<size_t>(s.next)])]));
    } else if (animate) {
      // Leaving rows keep the item they showed.
      next.push_back({rowAt(s.was).item, phase});
    } else {
      continue;
    }
    from.push_back(s.was);
    moving = moving || phase != keyed::Phase::settled;
  }
  // Rows learn that a change is coming before the list moves them, so they know where they were.
  ++generation_;
  emit generationChanged();
  // The same map is the same row. Other items are compared by value until more than fifty rows
  // have changed; past that the change is announced as one span anyway, so the rest count as
  // changed unread.
  int differing = 0;
  // The items that changed rows let go of are freed off the GUI thread when that is safe: a
  // list that changes every second would otherwise free thousands of maps on it each time.
  std::vector<QVariant> replaced;
  // Freed last on the pool thread, a buffer past 64 KiB has the allocator tidy the small blocks
  // freed before it there, and not at the GUI thread's next large allocation.
  if (n >= kLongList) replaced.reserve(kLongList);
  applyMatchedBySlot(
      rows_, next, std::move(newKeys), from,
      [&differing](const Row& a, const Row& b) {
        const void* id = identityOf(a.item);
        const bool same =
            a.phase == b.phase && ((id && id == identityOf(b.item)) ||
                                   (differing <= KeyedListModel::kMaxRowMoves && a.item == b.item));
        differing += same ? 0 : 1;
        return same;
      },
      [&replaced](Row&& old) {
        if (old.item.isValid()) replaced.push_back(std::move(old.item));
      });
  releaseOffThread(std::move(replaced));
  next.clear();  // the rows took their items from it
  // Of the rows that stayed as they were, the list is the last holder of the new items.
  releaseOffThread(std::move(items));
  t_ = moving ? 0 : 1;
  if (moving) ticker_->start();
  emit transitionChanged();
  emit applied();
}

void AnimatedListModel::tick(std::int64_t elapsedUs) {
  t_ = durationMs_ > 0 ? std::min(1.0, elapsedUs / (durationMs_ * 1000.0)) : 1.0;
  if (t_ >= 1) {
    settle();
    return;
  }
  emit transitionChanged();
}

void AnimatedListModel::settle() {
  ticker_->stop();
  t_ = 1;
  const int before = count();
  // Leaving rows go, run by run from the back; entering rows stand.
  for (int i = before - 1; i >= 0;) {
    if (rowAt(i).phase != keyed::Phase::leaving) {
      --i;
      continue;
    }
    int first = i;
    while (first > 0 && rowAt(first - 1).phase == keyed::Phase::leaving) --first;
    eraseRowsBySlot(rows_, first, i);
    i = first - 1;
  }
  std::vector<std::pair<int, int>> changed;
  int changedRows = 0;
  for (int i = 0; i < count(); ++i) {
    Row& r = rows_[static_cast<size_t>(slotAt(i))];
    if (r.phase == keyed::Phase::settled) continue;
    r.phase = keyed::Phase::settled;
    ++changedRows;
    if (!changed.empty() && changed.back().second == i - 1)
      changed.back().second = i;
    else
      changed.emplace_back(i, i);
  }
  const QList<int> roles{PhaseRole};
  if (changedRows > KeyedListModel::kMaxRowMoves) {
    emit dataChanged(index(changed.front().first), index(changed.back().second), roles);
  } else {
    for (const auto& [first, last] : changed) emit dataChanged(index(first), index(last), roles);
  }
  if (count() != before) emit countChanged();
  emit transitionChanged();
}

}  // namespace tw::ui

#include "moc_animated_list_model.cpp"
