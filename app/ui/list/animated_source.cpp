/*
 * Mirrors the rows of an item model in two parallel lists, keys and role maps, and hands both to a
 * callback. A model signal patches the lists in place, or marks them stale when patching won't do,
 * and changed() then calls read() at once or queues one call for the burst. read() is the only way
 * out: it rebuilds stale lists through readAll() before it calls the callback. While the lists are
 * stale the row handlers leave them alone, as the rebuild takes in every change so far.
 */
#include "ui/list/animated_source.h"

#include <QVariantMap>
#include <algorithm>
#include <map>
#include <utility>

namespace tw::ui {

AnimatedSource::~AnimatedSource() { disconnectAll(); }

void AnimatedSource::disconnectAll() {
  for (const auto& c : connections_) QObject::disconnect(c);
  connections_.clear();
}

void AnimatedSource::follow(QAbstractItemModel* model, QObject* context) {
  if (model_ == model) return;
  disconnectAll();
  model_ = model;
  context_ = context;
  stale_ = true;
  if (!model) return;
  using M = QAbstractItemModel;
  // Only a flat list's rows count; the kept rows follow each change as it is announced.
  connections_ = {
      QObject::connect(model, &M::rowsInserted, context,
                       [this](const QModelIndex& parent, int first, int last) {
                         if (parent.isValid()) return;
                         readRows(first, last, true);
                         changed();
                       }),
      QObject::connect(model, &M::rowsRemoved, context,
                       [this](const QModelIndex& parent, int first, int last) {
                         if (parent.isValid()) return;
                         removeRows(first, last);
                         changed();
                       }),
      QObject::connect(
          model, &M::rowsMoved, context,
          [this](const QModelIndex& from, int first, int last, const QModelIndex& to, int row) {
            if (from.isValid() || to.isValid()) return;
            moveRows(first, last, row);
            changed();
          }),
      QObject::connect(model, &M::dataChanged, context,
                       [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                         if (topLeft.parent().isValid()) return;
                         readRows(topLeft.row(), bottomRight.row(), false);
                         changed();
                       }),
      QObject::connect(model, &M::modelReset, context,
                       [this] {
                         stale_ = true;
                         changed();
                       }),
      QObject::connect(model, &M::layoutChanged, context,
                       [this] {
                         stale_ = true;
                         changed();
                       }),
  };
  read();
}

void AnimatedSource::changed() {
  if (timing_ == Timing::eachSignal) {
    read();
    return;
  }
  // Later signals of the same change find the flag set and only patch the lists. read() clears it,
  // so a direct read before the queued call runs leaves that call nothing to do.
  if (pending_) return;
  pending_ = true;
  // Queued on the context, which owns this source: gone with it, the call is dropped.
  QMetaObject::invokeMethod(
      context_,
      [this] {
        if (pending_) read();
      },
      Qt::QueuedConnection);
}

void AnimatedSource::setKeyRole(const QString& role) {
  if (keyRole_ == role) return;
  keyRole_ = role;
  stale_ = true;
  read();
}

void AnimatedSource::readAll() {
  roles_.clear();
  names_.clear();
  // Stays -1 when no role has the key's name; rows are then keyed by their number, "0", "1" and so
  // on.
  keyRoleId_ = -1;
  // By name, so each map is built in its own order at the end of the tree.
  std::map<QString, int> byName;
  const QHash<int, QByteArray> roleNames = model_->roleNames();
  for (auto it = roleNames.begin(); it != roleNames.end(); ++it)
    byName.emplace(QString::fromUtf8(it.value()), it.key());
  for (const auto& [name, role] : byName) {
    names_.append(name);
    roles_.push_back(role);
    if (name == keyRole_) keyRoleId_ = role;
  }
  // Every row is read again: after a re-layout a row may show new roles that no data change
  // announced, and reading them costs no more than building the row's map from them.
  keys_.clear();
  items_.clear();
  // Cleared before the call below, since readRows() returns at once on stale lists. An empty model
  // passes last = -1, which returns too and leaves both lists empty.
  stale_ = false;
  readRows(0, model_->rowCount() - 1, true);
}

QVariant AnimatedSource::itemAt(const QModelIndex& at) const {
  std::map<QString, QVariant> item;
  for (size_t i = 0; i < roles_.size(); ++i)
    item.emplace_hint(item.end(), names_[static_cast<qsizetype>(i)], model_->data(at, roles_[i]));
  return QVariantMap(std::move(item));
}

void AnimatedSource::readRows(int first, int last, bool inserted) {
  if (stale_ || !model_ || first < 0 || last < first) return;
  if (inserted) {
    if (first > static_cast<int>(keys_.size())) {
      stale_ = true;
      return;
    }
    // Opens a gap for the new rows before reading them: with a, b, c kept and rows 1 to 2
    // inserted, the keys become a, two blanks, b, c, and the loop below fills the blanks.
    keys_.insert(keys_.begin() + first, static_cast<size_t>(last - first + 1), std::string());
    items_.insert(first, last - first + 1, QVariant());
  } else if (last >= static_cast<int>(keys_.size())) {
    stale_ = true;
    return;
  }
  for (int r = first; r <= last; ++r) {
    const QModelIndex at = model_->index(r, 0);
    keys_[static_cast<size_t>(r)] =
        keyRoleId_ >= 0 ? model_->data(at, keyRoleId_).toString().toStdString() : std::to_string(r);
    items_[r] = itemAt(at);
  }
  // Keyed by place, the rows after new ones have new keys.
  if (keyRoleId_ < 0 && inserted && last + 1 < static_cast<int>(keys_.size())) stale_ = true;
}

void AnimatedSource::removeRows(int first, int last) {
  if (stale_) return;
  if (first < 0 || last < first || last >= static_cast<int>(keys_.size())) {
    stale_ = true;
    return;
  }
  keys_.erase(keys_.begin() + first, keys_.begin() + last + 1);
  items_.remove(first, last - first + 1);
  // Keyed by place, the survivors' keys are now off: dropping row 1 of 0, 1, 2 leaves 0 and 2,
  // though the last row now stands at 1.
  if (keyRoleId_ < 0) stale_ = true;
}

void AnimatedSource::moveRows(int first, int last, int to) {
  if (stale_) return;
  const int n = static_cast<int>(keys_.size());
  if (first < 0 || last < first || last >= n || to < 0 || to > n) {
    stale_ = true;
    return;
  }
  if (keyRoleId_ < 0) {
    stale_ = true;
    return;
  }
  // `to` counts rows as they stood before the move, and the block lands in front of it. With a b c
  // d e, moving rows 1 to 2 to 4 gives a d b c e; moving rows 3 to 4 to 1 takes the other branch
  // and gives a d e b c. A target from first to last + 1 changes nothing.
  if (to > last + 1) {
    std::rotate(keys_.begin() + first, keys_.begin() + last + 1, keys_.begin() + to);
    std::rotate(items_.begin() + first, items_.begin() + last + 1, items_.begin() + to);
  } else if (to < first) {
    std::rotate(keys_.begin() + to, keys_.begin() + first, keys_.begin() + last + 1);
    std::rotate(items_.begin() + to, items_.begin() + first, items_.begin() + last + 1);
  }
}

void AnimatedSource::read() {
  // Cleared before apply_ runs, so a model change made inside the callback can queue a fresh call.
  pending_ = false;
  if (!model_) return;
  if (stale_) readAll();
  // The list gets the kept maps themselves: shared, not copied.
  apply_(keys_, items_);
}

}  // namespace tw::ui
