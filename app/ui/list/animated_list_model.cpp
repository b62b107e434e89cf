#include "ui/list/animated_list_model.h"

#include <algorithm>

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
  const Row& r = rows_[static_cast<size_t>(index.row())];
  switch (role) {
    case KeyRole:
      return QString::fromStdString(r.key);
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
  std::vector<std::string> keys;
  keys.reserve(static_cast<size_t>(items.size()));
  for (const QVariant& item : items) keys.push_back(keyOf(item));
  items_ = items;
  apply(std::move(keys), items);
  emit itemsChanged();
}

void AnimatedListModel::setKeyedItems(const std::vector<std::string>& keys,
                                      const QVariantList& items) {
  if (keys.size() != static_cast<size_t>(items.size()))
    throw std::invalid_argument("AnimatedListModel: one key per item");
  items_ = items;
  apply(keys, items);
  emit itemsChanged();
}

void AnimatedListModel::setKeyField(const QString& field) {
  if (keyField_ == field) return;
  keyField_ = field;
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

void AnimatedListModel::apply(std::vector<std::string> keys, const QVariantList& items) {
  const bool wasRunning = running();
  std::vector<keyed::Shown> shown;
  shown.reserve(rows_.size());
  for (const Row& r : rows_) shown.push_back({r.key, r.phase});
  keyed::Plan plan = keyed::plan(shown, keys, wasRunning);
  ticker_->stop();

  std::vector<Row> next;
  next.reserve(plan.rows.size());
  bool moving = false;
  const bool animate = plan.animated && durationMs_ > 0 && !building_;
  for (keyed::Step& s : plan.rows) {
    const keyed::Phase phase = animate ? s.phase : keyed::Phase::settled;
    moving = moving || phase != keyed::Phase::settled;
    if (s.next >= 0) {
      next.push_back({std::move(s.key), items[s.next], phase});
    } else if (animate) {
      // Leaving rows keep the item they showed.
      next.push_back({std::move(s.key), rows_[static_cast<size_t>(s.was)].item, phase});
    }
  }
  // Rows learn that a change is coming before the list moves them, so they know where they were.
  ++generation_;
  emit generationChanged();
  applyKeyed(rows_, next, [](const Row& r) -> const std::string& { return r.key; });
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
  std::vector<Row> next;
  next.reserve(rows_.size());
  for (const Row& r : rows_) {
    if (r.phase == keyed::Phase::leaving) continue;
    next.push_back({r.key, r.item, keyed::Phase::settled});
  }
  applyKeyed(rows_, next, [](const Row& r) -> const std::string& { return r.key; });
  emit transitionChanged();
}

}  // namespace tw::ui
