// SortableRowsModel: the rows of a sortable list over its owner's model. While they stand as the
// owner has them, its rows and changes pass through as they are, with no key read (a list of
// 200,000 rows opens at the cost of the rows on screen). A move the user makes goes to the owner
// first; an owner that lays its rows out anew at once is shown as it has them. For any other the
// move shows at once, before the owner has taken it in, and each change of the owner's model lays
// the rows out in its order again, as keyed moves, inserts and removals, so a move the owner
// applied announces nothing and delegates keep their state.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractItemModel>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/kit/keyed_list_model.h"

namespace tw::ui {

class SortableRowsModel : public KeyedListModel {
  Q_OBJECT
  QML_ELEMENT
  // The owner's rows, with their named roles (the same names here). Keys must be unique: of rows
  // that share one, the first is shown.
  Q_PROPERTY(QAbstractItemModel* source READ source WRITE setSource NOTIFY sourceChanged FINAL)
  // The role whose value keys a row (text or a number).
  Q_PROPERTY(QString keyRole READ keyRole WRITE setKeyRole NOTIFY keyRoleChanged FINAL)
  // Increased just before each change is applied; rows compare where they stood before and after.
  Q_PROPERTY(int generation READ generation NOTIFY generationChanged FINAL)

 public:
  explicit SortableRowsModel(QObject* parent = nullptr);
  ~SortableRowsModel() override;

  QVariant data(const QModelIndex& index, int role) const override;
  int count() const override;
  QHash<int, QByteArray> roleNames() const override;

  QAbstractItemModel* source() const { return source_; }
  void setSource(QAbstractItemModel* source);
  QString keyRole() const { return keyRole_; }
  void setKeyRole(const QString& role);
  int generation() const { return generation_; }
  std::string keyAt(int row) const;

  // Moves one row to another index and reports it (reordered); false when either is out of
  // range. The row stays there until the owner's model changes.
  Q_INVOKABLE bool moveItem(int from, int to);
  // The keys in the order shown.
  Q_INVOKABLE QStringList keys() const;

 signals:
  void sourceChanged();
  void keyRoleChanged();
  void generationChanged();
  // After each change of the rows, once they are in their new places.
  void applied();
  void reordered(int from, int to);

 private:
  struct Row {
    bool operator==(const Row&) const = default;
  };
  // Follows the source's rows.
  void bind();
  // The rows passed through: the owner's signals, told as ours.
  void passInsert(const QModelIndex& parent, int first, int last);
  void passRemove(const QModelIndex& parent, int first, int last);
  void passMove(const QModelIndex& parent, int first, int last, const QModelIndex& destParent,
                int dest);
  void passReset();
  void passLayout();
  // Leaves the pass-through: the owner's keys become the rows in place, telling nothing.
  void keepKeys();
  // The rows of `n` shown in their order after one row moved from `from` to `to`.
  void showMoved(int n, int from, int to);
  // Back to the pass-through once the rows stand as the owner has them.
  void passWhenMirrored();
  void findKeyRole();
  // Reads the owner's keys again and lays the rows out in its order.
  void sync();
  // A run of the owner's rows came or went: while the rows stand in the owner's order, the same
  // run here, without reading every key again (a search that leaves every tenth row of thousands
  // sends a run per gap).
  void sourceInserted(const QModelIndex& parent, int first, int last);
  void sourceRemoved(const QModelIndex& parent, int first, int last);
  std::string sourceKey(int row) const;
  void forwardData(const QModelIndex& first, const QModelIndex& last, const QList<int>& roles);
  int sourceRow(int row) const;

  QPointer<QAbstractItemModel> source_;
  QPointer<QAbstractItemModel> shown_;  // the model whose rows are shown
  std::vector<QMetaObject::Connection> connections_;
  QString keyRole_ = QStringLiteral("key");
  int keyRoleId_ = -1;
  std::vector<Row> rows_;
  std::vector<std::string> sourceKeys_;  // by owner's row
  // Rebuilt from sourceKeys_ on the first look-up after a run came or went.
  mutable std::unordered_map<std::string, int> sourceRowOf_;
  mutable bool sourceRowsStale_ = false;
  // The rows are the owner's, in its order, one for each key (no local move, no repeated key).
  bool mirrored_ = false;
  // The owner's rows shown as they are: no keys kept here.
  bool through_ = true;
  int generation_ = 0;
};

}  // namespace tw::ui
