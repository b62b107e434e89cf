#include "ui/list/animated_source.h"

#include <QVariantMap>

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
  if (!model) return;
  const auto reread = [this] { read(); };
  connections_ = {
      QObject::connect(model, &QAbstractItemModel::rowsInserted, context, reread),
      QObject::connect(model, &QAbstractItemModel::rowsRemoved, context, reread),
      QObject::connect(model, &QAbstractItemModel::rowsMoved, context, reread),
      QObject::connect(model, &QAbstractItemModel::modelReset, context, reread),
      QObject::connect(model, &QAbstractItemModel::layoutChanged, context, reread),
      QObject::connect(model, &QAbstractItemModel::dataChanged, context, reread),
  };
  read();
}

void AnimatedSource::setKeyRole(const QString& role) {
  if (keyRole_ == role) return;
  keyRole_ = role;
  read();
}

void AnimatedSource::read() {
  if (!model_) return;
  const QHash<int, QByteArray> names = model_->roleNames();
  const QByteArray wanted = keyRole_.toUtf8();
  int keyRole = -1;
  for (auto it = names.begin(); it != names.end(); ++it)
    if (it.value() == wanted) keyRole = it.key();
  const int n = model_->rowCount();
  std::vector<std::string> keys;
  keys.reserve(static_cast<size_t>(n));
  QVariantList items;
  items.reserve(n);
  for (int r = 0; r < n; ++r) {
    const QModelIndex at = model_->index(r, 0);
    QVariantMap item;
    for (auto it = names.begin(); it != names.end(); ++it)
      item.insert(QString::fromUtf8(it.value()), model_->data(at, it.key()));
    // Without the key role, rows are keyed by their place.
    keys.push_back(keyRole >= 0 ? model_->data(at, keyRole).toString().toStdString()
                                : std::to_string(r));
    items.append(item);
  }
  apply_(std::move(keys), std::move(items));
}

}  // namespace tw::ui
