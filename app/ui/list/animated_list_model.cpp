#include "ui/list/animated_list_model.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string_view>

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
}  // namespace

AnimatedListModel::AnimatedListModel(QObject* parent)
    : KeyedListModel(parent),
      source_([this](std::vector<std::string> keys, QVariantList items) {
        setKeyedItems(keys, items);
      }),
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

namespace {
// Keys are mostly short ASCII: converted without the detour through UTF-8 bytes.
std::string keyText(const QString& text) {
  std::string out(static_cast<size_t>(text.size()), '\0');
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c >= 0x80) return text.toStdString();
    out[static_cast<size_t>(i)] = static_cast<char>(c);
  }
  return out;
}

// The value of `v` when it holds a T, read in place: QVariant's own accessors are calls into Qt,
// paid per row of a long list.
template <class T>
const T* heldValue(const QVariant& v) {
  const QVariant::Private& p = v.data_ptr();
  if (p.typeInterface() != QMetaType::fromType<T>().iface()) return nullptr;
  return static_cast<const T*>(p.storage());
}

std::string keyText(const QVariant& value) {
  if (const auto* text = heldValue<QString>(value)) return keyText(*text);
  return value.toString().toStdString();
}

// The shared data of a map item: the same address means the same map, handed on unchanged (a
// changed copy gets data of its own, since the rows hold a reference). None for other items.
// A map is one pointer to that data, read here without reaching into it: following it would cost
// a cache miss per row of a long list.
inline const void* identityOf(const QVariant& item) {
  static_assert(sizeof(QVariantMap) == sizeof(void*));
  const QVariantMap* map = heldValue<QVariantMap>(item);
  if (!map) return nullptr;
  const void* d = nullptr;
  std::memcpy(&d, map, sizeof d);
  return d;
}

// Which row holds each map item, by identity: one flat table in storage kept from change to
// change, no allocation per row.
class IdentityIndex {
 public:
  using Slot = std::pair<const void*, int>;  // -1: empty
  IdentityIndex(std::vector<Slot>& storage, size_t expected) : slots_(&storage) {
    // Filled to at most five eighths: a table twice as large costs more to clear and to miss
    // in than its shorter probes save.
    size_t capacity = 16;
    while (capacity * 5 < expected * 8) capacity *= 2;
    slots_->assign(capacity, Slot{nullptr, -1});
    mask_ = capacity - 1;
  }
  // Places are 0 or more; an identity seen before keeps its first place.
  void insert(const void* id, int value) {
    for (size_t i = slotOf(id);; i = (i + 1) & mask_) {
      Slot& s = (*slots_)[i];
      if (s.second < 0) {
        s = {id, value};
        return;
      }
      if (s.first == id) return;
    }
  }
  int find(const void* id) const {
    for (size_t i = slotOf(id);; i = (i + 1) & mask_) {
      const Slot& s = (*slots_)[i];
      if (s.second < 0) return -1;
      if (s.first == id) return s.second;
    }
  }

 private:
  size_t slotOf(const void* id) const {
    return static_cast<size_t>(
               (reinterpret_cast<std::uintptr_t>(id) >> 4) * 0x9E3779B97F4A7C15ull >> 20) &
           mask_;
  }
  std::vector<Slot>* slots_;
  size_t mask_ = 0;
};

}  // namespace

std::string AnimatedListModel::keyOf(const QVariant& item) const {
  if (const QVariantMap* map = heldValue<QVariantMap>(item)) {
    // Items are small maps: a scan for the equal name beats ordered comparisons down the tree.
    if (map->size() <= 8) {
      for (auto it = map->cbegin(); it != map->cend(); ++it)
        if (it.key() == keyField_) return keyText(it.value());
      return {};
    }
    const auto it = map->constFind(keyField_);
    return it == map->cend() ? std::string() : keyText(*it);
  }
  if (auto* object = item.value<QObject*>())
    return object->property(keyField_.toUtf8().constData()).toString().toStdString();
  return keyText(item);
}

void AnimatedListModel::setItems(const QVariantList& items) {
  if (items.isSharedWith(items_) && !items.isEmpty()) return;
  QVariantList old = std::exchange(items_, items);
  apply(nullptr, items);
  releaseOffThread(std::move(old));
  emit itemsChanged();
}

void AnimatedListModel::setKeyedItems(const std::vector<std::string>& keys,
                                      const QVariantList& items) {
  if (keys.size() != static_cast<size_t>(items.size()))
    throw std::invalid_argument("AnimatedListModel: one key per item");
  QVariantList old = std::exchange(items_, items);
  std::vector<std::string> copy = keys;
  apply(&copy, items);
  releaseOffThread(std::move(old));
  emit itemsChanged();
}

void AnimatedListModel::setKeyField(const QString& field) {
  if (keyField_ == field) return;
  keyField_ = field;
  keysFromField_ = false;  // the rows' keys are read afresh on the next change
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

void AnimatedListModel::apply(std::vector<std::string>* givenKeys, const QVariantList& items) {
  const bool wasRunning = running();
  const int n = static_cast<int>(items.size());
  const int shownCount = count();
  auto dropped = [&](int row) { return wasRunning && rowAt(row).phase == keyed::Phase::leaving; };

  // The row each item continues. Most items continue the row after the one the item before
  // continued, so that row is tried first: by identity (a map handed on again, whose key and
  // entries are not read) and then by key; only the others are looked up. Rows that were leaving
  // when a change comes are gone: a key whose row was leaving comes back as a new row.
  Scratch& w = scratch_;
  w.was.assign(static_cast<size_t>(n), -1);
  w.known.assign(static_cast<size_t>(n), 0);
  w.keyAt.assign(static_cast<size_t>(n), -1);
  std::vector<std::string> unmatchedKeys;  // keys of the items no row continues
  const bool byIdentity = !givenKeys && keysFromField_;
  bool identitiesIndexed = false;
  std::optional<IdentityIndex> identities;
  int lookups = 0;
  auto lookUpKey = [&](std::string_view key) {
    // Past a few look-ups the list was reordered: the maps handed on are found by identity.
    if (++lookups > kMaxRowMoves && byIdentity && !identitiesIndexed && shownCount > 0) {
      identities.emplace(identitySlots_, static_cast<size_t>(shownCount));
      for (int r = 0; r < shownCount; ++r)
        if (const void* id = identityOf(rowAt(r).item); id && !dropped(r))
          identities->insert(id, r);
      identitiesIndexed = true;
    }
    return findRow(key, [&](int r) { return !dropped(r); });
  };
  int guess = 0;  // the row after the last one continued
  for (int i = 0; i < n; ++i) {
    const QVariant& item = items[i];
    const bool guessable = guess < shownCount && !dropped(guess);
    int r = -1;
    const void* id = identityOf(item);
    if (id && byIdentity) {
      if (guessable && identityOf(rowAt(guess).item) == id)
        r = guess;
      else if (identitiesIndexed)
        r = identities->find(id);
      w.known[static_cast<size_t>(i)] = r >= 0;
    }
    if (r < 0) {
      std::string key = givenKeys ? std::move((*givenKeys)[static_cast<size_t>(i)]) : keyOf(item);
      r = guessable && keyAtRow(guess) == key ? guess : lookUpKey(key);
      if (r < 0) {
        w.keyAt[static_cast<size_t>(i)] = static_cast<int>(unmatchedKeys.size());
        unmatchedKeys.push_back(std::move(key));
      } else if (id && identityOf(rowAt(r).item) == id) {
        // Found by key (handed in, or read before the identities were indexed), the row may
        // hold this very map: then it stays as it is.
        w.known[static_cast<size_t>(i)] = 1;
      }
    }
    w.was[static_cast<size_t>(i)] = r;
    if (r >= 0) guess = r + 1;
  }
  keysFromField_ = givenKeys == nullptr;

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
      const auto i = static_cast<size_t>(s.next);
      if (s.was >= 0 && w.known[i] && rowAt(s.was).phase == phase)
        next.push_back({QVariant(), phase, true});
      else
        next.push_back({items[s.next], phase});
      if (s.was < 0) newKeys.push_back(std::move(unmatchedKeys[static_cast<size_t>(w.keyAt[i])]));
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
  // Other maps are compared by value until more than fifty rows have changed; past that the
  // change is announced as one span anyway, so the rest count as changed unread.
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
        if (b.keep) return true;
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
  t_ = moving ? 0 : 1;
  if (moving) ticker_->start();
  emit transitionChanged();
}

bool AnimatedListModel::moveItem(int from, int to) {
  const int n = static_cast<int>(items_.size());
  if (from < 0 || from >= n || to < 0 || to >= n) return false;
  if (from == to) return true;
  QVariantList next = items_;
  next.move(from, to);
  setItems(next);
  emit reordered(from, to);
  return true;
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
