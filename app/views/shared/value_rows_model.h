// ValueRowsModel: a short list of rows for QML, each a key and named values, applied as keyed
// changes so delegates keep their state; for pages whose rows are a handful of fixed entries.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QByteArray>
#include <QHash>
#include <QVariant>
#include <string>
#include <utility>
#include <vector>

#include "ui/kit/keyed_list_model.h"

namespace tw::views {

struct ValueRow {
  std::string key;
  std::vector<std::pair<QByteArray, QVariant>> values;
  bool operator==(const ValueRow&) const = default;
};

class ValueRowsModel : public ui::KeyedListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by view models")

 public:
  // The role names every row carries, in role order ("key" is always there as well).
  explicit ValueRowsModel(std::vector<QByteArray> roles, QObject* parent = nullptr);

  void setRows(const std::vector<ValueRow>& rows);
  const std::vector<ValueRow>& rows() const { return rows_; }
  // The named value of a row, invalid when the row or the name is missing.
  QVariant value(int row, const QByteArray& role) const;
  // The keys in row order.
  std::vector<std::string> keys() const;

  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<QByteArray> roles_;
  std::vector<ValueRow> rows_;
};

}  // namespace tw::views
