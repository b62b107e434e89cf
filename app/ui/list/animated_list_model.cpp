#include "ui/list/animated_list_model.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "ui/kit/key_index.h"
#include "ui/motion/ui_frame_clock.h"
#include "ui/motion/curve.h"
#include "ui/motion/ticker.h"

namespace tw::ui {

namespace {
const Curve& easeInCubic() {
  static const Curve c = Curve::cubic(0.55, 0.055, 0.675, 0.19);
  return c;
}
}  // namespace

AnimatedListModel::AnimatedListModel(QObject* parent)
    : KeyedListModel(parent),
      ticker_(std::make_unique<Ticker>(uiFrameClock(), [this](std::int64_t us) { tick(us); })) {}

AnimatedListModel::~AnimatedListModel() = default;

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

std::string keyText(const QVariant& value) {
  if (value.metaType() == QMetaType::fromType<QString>())
    return keyText(*static_cast<const QString*>(value.constData()));
  return value.toString().toStdString();
}

// The shared data of a map item: the same address means the same map, handed on unchanged (a
// changed copy gets data of its own, since the rows hold a reference). None for other items.
// A map is one pointer to that data, read here without reaching into it: following it would cost
// a cache miss per row of a long list.
const void* identityOf(const QVariant& item) {
  static_assert(sizeof(QVariantMap) == sizeof(void*));
  if (item.metaType() != QMetaType::fromType<QVariantMap>()) return nullptr;
  const void* d = nullptr;
  std::memcpy(&d, item.constData(), sizeof d);
  return d;
}

// Which row holds each map item, by identity: one flat table in storage kept from change to
// change, no allocation per row.
class IdentityIndex {
 public:
  using Slot = std::pair<const void*, int>;  // -1: empty
  IdentityIndex(std::vector<Slot>& storage, size_t expected) : slots_(&storage) {
    size_t capacity = 16;
    while (capacity < expected * 2) capacity *= 2;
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
  if (item.metaType() == QMetaType::fromType<QVariantMap>()) {
    const auto& map = *static_cast<const QVariantMap*>(item.constData());
    const auto it = map.constFind(keyField_);
    return it == map.cend() ? std::string() : keyText(*it);
  }
  if (auto* object = item.value<QObject*>())
    return object->property(keyField_.toUtf8().constData()).toString().toStdString();
  return keyText(item);
}

void AnimatedListModel::setItems(const QVariantList& items) {
  if (items.isSharedWith(items_) && !items.isEmpty()) return;
  items_ = items;
  apply(nullptr, items);
  emit itemsChanged();
}

void AnimatedListModel::setKeyedItems(const std::vector<std::string>& keys,
                                      const QVariantList& items) {
  if (keys.size() != static_cast<size_t>(items.size()))
    throw std::invalid_argument("AnimatedListModel: one key per item");
  items_ = items;
  std::vector<std::string> copy = keys;
  apply(&copy, items);
  emit itemsChanged();
}

void AnimatedListModel::setKeyField(const QString& field) {
  if (keyField_ == field) return;
  keyField_ = field;
  keysFromField_ = false;  // the rows' keys are read afresh on the next change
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

  // Each item's key and the row it continues. A map handed on again is found by identity: its
  // key and entries are not read again (a row that stays keeps its key, so none is copied).
  std::vector<std::string> keys;
  if (givenKeys)
    keys = std::move(*givenKeys);
  else
    keys.resize(static_cast<size_t>(n));
  std::vector<int> was(static_cast<size_t>(n), -1);
  std::vector<char> known(static_cast<size_t>(n), 0);
  int unknown = n;
  if (!givenKeys && keysFromField_ && shownCount > 0) {
    IdentityIndex byIdentity(identitySlots_, static_cast<size_t>(shownCount));
    for (int r = 0; r < shownCount; ++r)
      if (const void* id = identityOf(rowAt(r).item)) byIdentity.insert(id, r);
    for (int i = 0; i < n; ++i) {
      const void* id = identityOf(items[i]);
      const int r = id ? byIdentity.find(id) : -1;
      if (r < 0) continue;
      was[static_cast<size_t>(i)] = r;
      known[static_cast<size_t>(i)] = 1;
      --unknown;
    }
  }
  if (unknown > 0) {
    byKey_.reset(static_cast<size_t>(shownCount));
    // The hashes of the rows' keys were taken when the keys came.
    for (int r = 0; r < shownCount; ++r) byKey_.insert(keyAtRow(r), keyHashAtRow(r), r);
    for (int i = 0; i < n; ++i) {
      if (known[static_cast<size_t>(i)]) continue;
      if (!givenKeys) keys[static_cast<size_t>(i)] = keyOf(items[i]);
      was[static_cast<size_t>(i)] = byKey_.find(keys[static_cast<size_t>(i)]);
    }
  }
  keysFromField_ = givenKeys == nullptr;

  // The first of duplicate keys counts; a key whose row was leaving comes back as a new row.
  std::vector<keyed::Match> matches;
  matches.reserve(static_cast<size_t>(n));
  std::vector<char> claimed(static_cast<size_t>(shownCount), 0);
  KeyIndex fresh(16);
  for (int i = 0; i < n; ++i) {
    int r = was[static_cast<size_t>(i)];
    if (r >= 0 && dropped(r)) {
      if (known[static_cast<size_t>(i)]) keys[static_cast<size_t>(i)] = keyAtRow(r);
      r = -1;
    }
    if (r >= 0) {
      if (claimed[static_cast<size_t>(r)]) continue;
      claimed[static_cast<size_t>(r)] = 1;
    } else if (!fresh.insert(keys[static_cast<size_t>(i)], i)) {
      continue;
    }
    matches.push_back({i, r});
  }
  std::vector<keyed::Phase> shown;
  shown.reserve(static_cast<size_t>(shownCount));
  for (int r = 0; r < shownCount; ++r) shown.push_back(rowAt(r).phase);
  const keyed::Plan plan = keyed::plan(shown, matches, wasRunning);
  ticker_->stop();

  std::vector<Row> next;
  std::vector<std::string> nextKeys;
  std::vector<int> from;
  next.reserve(plan.rows.size());
  nextKeys.reserve(plan.rows.size());
  from.reserve(plan.rows.size());
  bool moving = false;
  const bool animate = plan.animated && durationMs_ > 0 && !building_;
  for (const keyed::Step& s : plan.rows) {
    const keyed::Phase phase = animate ? s.phase : keyed::Phase::settled;
    if (s.next >= 0) {
      if (s.was >= 0 && known[static_cast<size_t>(s.next)] && rowAt(s.was).phase == phase)
        next.push_back({QVariant(), phase, true});
      else
        next.push_back({items[s.next], phase});
      nextKeys.push_back(std::move(keys[static_cast<size_t>(s.next)]));
    } else if (animate) {
      // Leaving rows keep the item they showed.
      next.push_back({rowAt(s.was).item, phase});
      nextKeys.emplace_back();  // it stays, with its key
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
  applyMatchedBySlot(
      rows_, next, std::move(nextKeys), from, [&differing](const Row& a, const Row& b) {
        if (b.keep) return true;
        const void* id = identityOf(a.item);
        const bool same =
            a.phase == b.phase && ((id && id == identityOf(b.item)) ||
                                   (differing <= KeyedListModel::kMaxRowMoves && a.item == b.item));
        differing += same ? 0 : 1;
        return same;
      });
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
