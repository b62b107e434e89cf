/*
 * Keeps a copy of the chosen roles' texts in step with a model. setModel() ties the model's change
 * signals to read(), which builds fresh lists and runs the callback only when they or the row
 * count differ from those held.
 */
#include "ui/kit/model_text_roles.h"

namespace tw::ui {

ModelTextRoles::ModelTextRoles(QByteArrayList roles, std::function<void()> changed)
    : roles_(std::move(roles)), changed_(std::move(changed)), texts_(roles_.size()) {}

// These connections have no receiver object and their lambdas hold this, so Qt would not end them
// by itself when the reader goes.
ModelTextRoles::~ModelTextRoles() { disconnectAll(); }

void ModelTextRoles::disconnectAll() {
  for (const auto& c : connections_) QObject::disconnect(c);
  connections_.clear();
}

void ModelTextRoles::setModel(QAbstractItemModel* model) {
  if (model == model_) return;
  disconnectAll();
  model_ = model;
  if (model) {
    // Every announced change reads all rows again: these lists are a handful of rows.
    auto reread = [this] { read(); };
    connections_ << QObject::connect(model, &QAbstractItemModel::dataChanged, reread)
                 << QObject::connect(model, &QAbstractItemModel::rowsInserted, reread)
                 << QObject::connect(model, &QAbstractItemModel::rowsRemoved, reread)
                 << QObject::connect(model, &QAbstractItemModel::rowsMoved, reread)
                 << QObject::connect(model, &QAbstractItemModel::modelReset, reread)
                 << QObject::connect(model, &QAbstractItemModel::layoutChanged, reread)
                 << QObject::connect(model, &QObject::destroyed, reread);
  }
  read();
}

void ModelTextRoles::read() {
  QList<QStringList> next(roles_.size());
  int rows = 0;
  // Also null when destroyed() arrives, as Qt clears a QPointer before that signal: the lists then
  // come out empty with 0 rows.
  if (QAbstractItemModel* m = model_.data()) {
    rows = m->rowCount();
    const QHash<int, QByteArray> names = m->roleNames();
    for (qsizetype r = 0; r < roles_.size(); ++r) {
      const int role = names.key(roles_[r], -1);
      for (int i = 0; i < rows; ++i)
        next[r] << (role < 0 ? QString() : m->data(m->index(i, 0), role).toString());
    }
  }
  // The row count is compared as well, since with no roles given the lists are equal however many
  // rows there are.
  if (next == texts_ && rows == rows_) return;
  texts_ = std::move(next);
  rows_ = rows;
  if (changed_) changed_();
}

}  // namespace tw::ui
