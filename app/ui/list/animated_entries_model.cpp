/*
 * Turns successive item lists into rows that animate in and out. setItems() reduces the items to
 * unique keys, lets the transitions merge them with the rows still shown, and hands the result to
 * show(), which updates the rows and their group positions. The ticker then drives the transitions
 * through tick(), and a key that has finished leaving comes back through left(), which removes its
 * row. wanted_ must hold the new keys before the transitions run, since left() consults it.
 */
#include "ui/list/animated_entries_model.h"

#include <algorithm>
#include <unordered_map>

#include "ui/motion/ticker.h"
#include "ui/motion/ui_frame_clock.h"

namespace tw::ui {

AnimatedEntriesModel::AnimatedEntriesModel(QObject* parent)
    : KeyedListModel(parent),
      transitions_([this](const std::string& key) { left(key); }),
      source_(
          [this](const std::vector<std::string>&, const QVariantList& items) { setItems(items); }),
      ticker_(std::make_unique<Ticker>(uiFrameClock(), [this](std::int64_t us) { tick(us); })) {}

AnimatedEntriesModel::~AnimatedEntriesModel() = default;

void AnimatedEntriesModel::setSource(QAbstractItemModel* source) {
  if (source == source_.model()) return;
  source_.follow(source, this);
  emit sourceChanged();
}

QVariant AnimatedEntriesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const Row& r = rows_[static_cast<size_t>(index.row())];
  // A key for which the transitions hold no value counts as fully grown.
  const double t = transitions_.valueOf(r.key).value_or(1);
  switch (role) {
    case KeyRole:
      return QString::fromStdString(r.key);
    case ItemRole:
      return r.item;
    case SizeRole:
      return entries::sizeAt(t);
    case FadeRole:
      return entries::fadeAt(t);
    case LeavingRole:
      return transitions_.isLeaving(r.key);
    case PositionRole:
      return static_cast<int>(transitions_.positionOf(r.key));
    default:
      return {};
  }
}

QHash<int, QByteArray> AnimatedEntriesModel::roleNames() const {
  return {{KeyRole, "key"},   {ItemRole, "item"},       {SizeRole, "size"},
          {FadeRole, "fade"}, {LeavingRole, "leaving"}, {PositionRole, "position"}};
}

std::string AnimatedEntriesModel::keyOf(const QVariant& item) const {
  if (item.typeId() == QMetaType::QVariantMap)
    return item.toMap().value(keyField_).toString().toStdString();
  if (auto* object = item.value<QObject*>())
    return object->property(keyField_.toUtf8().constData()).toString().toStdString();
  return item.toString().toStdString();
}

void AnimatedEntriesModel::setItems(const QVariantList& items) {
  // Shared data means the same list, so there is nothing to do. An empty list still goes on: two
  // default-made ones also count as shared, and the first call has to set started_.
  if (items.isSharedWith(items_) && !items.isEmpty()) return;
  items_ = items;
  std::vector<std::string> previous;
  previous.reserve(rows_.size());
  for (const Row& r : rows_) previous.push_back(r.key);
  // A repeated key keeps its first occurrence.
  std::vector<Row> fresh;
  std::unordered_map<std::string, size_t> at;
  wanted_.clear();
  for (const QVariant& item : items) {
    std::string key = keyOf(item);
    if (!at.try_emplace(key, fresh.size()).second) continue;
    wanted_.push_back(key);
    fresh.push_back({std::move(key), item});
  }
  // The first items are shown from the start: nothing grows in.
  if (!started_) {
    started_ = true;
    show(std::move(fresh));
    emit itemsChanged();
    return;
  }
  // Copied before sync(), because left() and show() rewrite rows_ while a leaving row must go on
  // showing its last item.
  std::unordered_map<std::string, QVariant> shown;
  for (const Row& r : rows_) shown.emplace(r.key, r.item);
  const bool wasRunning = running();
  const std::vector<std::string> keys =
      transitions_.sync(previous, wanted_, static_cast<double>(durationMs_));
  std::vector<Row> next;
  next.reserve(keys.size());
  for (const std::string& key : keys) {
    auto it = at.find(key);
    if (it != at.end()) {
      next.push_back(fresh[it->second]);
    } else if (transitions_.isLeaving(key)) {
      next.push_back({key, shown[key]});
    }
  }
  show(std::move(next));
  // Only a stopped ticker is started, with lastUs_ back at 0. One already running keeps its
  // lastUs_, or the next step would count all the time since its start again.
  if (transitions_.running() && !ticker_->isActive()) {
    lastUs_ = 0;
    ticker_->start();
  }
  if (wasRunning != running()) emit runningChanged();
  emit itemsChanged();
}

void AnimatedEntriesModel::show(std::vector<Row> next) {
  applyKeyed(rows_, next, [](const Row& r) -> const std::string& { return r.key; });
  std::vector<std::string> keys;
  keys.reserve(rows_.size());
  for (const Row& r : rows_) keys.push_back(r.key);
  transitions_.place(keys, trailing_);
  // One row added or removed can change a neighbour's position, so the whole range is announced,
  // not just the changed rows.
  if (count() > 0)
    emit dataChanged(index(0), index(count() - 1), {SizeRole, FadeRole, LeavingRole, PositionRole});
}

void AnimatedEntriesModel::left(const std::string& key) {
  // A key that came back while leaving keeps its row.
  if (std::find(wanted_.begin(), wanted_.end(), key) != wanted_.end()) return;
  std::vector<Row> next;
  next.reserve(rows_.size());
  for (const Row& r : rows_)
    if (r.key != key) next.push_back(r);
  if (next.size() == rows_.size()) return;
  show(std::move(next));
}

void AnimatedEntriesModel::setKeyField(const QString& field) {
  if (keyField_ == field) return;
  keyField_ = field;
  source_.setKeyRole(field);
  emit keyFieldChanged();
}

void AnimatedEntriesModel::setDuration(int ms) {
  // Negative lengths become 0. The new length is handed to the transitions at the next sync(), not
  // here.
  ms = std::max(ms, 0);
  if (durationMs_ == ms) return;
  durationMs_ = ms;
  emit durationChanged();
}

void AnimatedEntriesModel::setTrailing(int n) {
  n = std::max(n, 0);
  if (trailing_ == n) return;
  trailing_ = n;
  emit trailingChanged();
  // show() takes its rows by value, so this passes a copy, and rows_ is not compared with itself
  // while the positions are placed anew.
  show(rows_);
}

bool AnimatedEntriesModel::running() const { return ticker_->isActive(); }

void AnimatedEntriesModel::tick(std::int64_t elapsedUs) {
  // The transitions want the step, not the total: ticks at 16000 and 32000 us give 16 ms for the
  // second.
  const double ms = static_cast<double>(elapsedUs - lastUs_) / 1000.0;
  lastUs_ = elapsedUs;
  const bool more = transitions_.advance(ms);
  // Counted after advance(), as finished keys may have lost their rows through left().
  if (count() > 0)
    emit dataChanged(index(0), index(count() - 1), {SizeRole, FadeRole, LeavingRole, PositionRole});
  if (!more) {
    ticker_->stop();
    emit runningChanged();
  }
}

}  // namespace tw::ui

#include "moc_animated_entries_model.cpp"
