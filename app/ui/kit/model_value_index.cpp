/*
 * Searches the model again whenever the model, its contents, the role or the value changes. The
 * setters store their input, announce it and then call find(), which the model's signals also
 * reach. So a handler of modelChanged, roleChanged or valueChanged still reads the index and count
 * of the previous search.
 */
#include "ui/kit/model_value_index.h"

namespace tw::ui {

ModelValueIndex::ModelValueIndex(QObject* parent) : QObject(parent) {}

ModelValueIndex::~ModelValueIndex() { disconnectAll(); }

void ModelValueIndex::disconnectAll() {
  for (const auto& c : connections_) QObject::disconnect(c);
  connections_.clear();
}

void ModelValueIndex::setModel(QAbstractItemModel* model) {
  if (model == model_) return;
  // Without this the former model would go on triggering searches in the new one.
  disconnectAll();
  model_ = model;
  if (model) {
    auto again = [this] { find(); };
    connections_ << connect(model, &QAbstractItemModel::dataChanged, this, again)
                 << connect(model, &QAbstractItemModel::rowsInserted, this, again)
                 << connect(model, &QAbstractItemModel::rowsRemoved, this, again)
                 << connect(model, &QAbstractItemModel::rowsMoved, this, again)
                 << connect(model, &QAbstractItemModel::modelReset, this, again)
                 << connect(model, &QAbstractItemModel::layoutChanged, this, again)
                 << connect(model, &QObject::destroyed, this, again);
  }
  emit modelChanged();
  find();
}

void ModelValueIndex::setRole(const QByteArray& role) {
  if (role == role_) return;
  role_ = role;
  emit roleChanged();
  find();
}

void ModelValueIndex::setValue(const QVariant& value) {
  if (value == value_) return;
  value_ = value;
  emit valueChanged();
  find();
}

void ModelValueIndex::find() {
  int found = -1;
  int rows = 0;
  if (QAbstractItemModel* m = model_.data()) {
    rows = m->rowCount();
    const int role = m->roleNames().key(role_, -1);
    // An unnamed role or an invalid value skips the search and leaves -1, though the rows are
    // still counted. The first match ends it: rows a, b, b with value b give 1.
    for (int i = 0; role >= 0 && value_.isValid() && i < rows && found < 0; ++i)
      if (m->data(m->index(i, 0), role) == value_) found = i;
  }
  if (rows != count_) {
    count_ = rows;
    emit countChanged();
  }
  if (found != index_) {
    index_ = found;
    emit indexChanged();
  }
}

}  // namespace tw::ui

#include "moc_model_value_index.cpp"
