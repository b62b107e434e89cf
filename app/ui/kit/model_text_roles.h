// ModelTextRoles: named roles of a list model read out as one text list per role, read again on
// every change the model announces. For C++ items that measure or paint all rows at once.
#pragma once

#include <QAbstractItemModel>
#include <QByteArrayList>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>
#include <functional>

namespace tw::ui {

class ModelTextRoles {
 public:
  // `changed` runs after each read that gives other texts than before.
  ModelTextRoles(QByteArrayList roles, std::function<void()> changed);
  ~ModelTextRoles();
  ModelTextRoles(const ModelTextRoles&) = delete;
  ModelTextRoles& operator=(const ModelTextRoles&) = delete;

  QAbstractItemModel* model() const { return model_; }
  // Null clears the texts. A role the model does not name reads as empty texts.
  void setModel(QAbstractItemModel* model);
  // The texts of the i-th role given, one per row.
  const QStringList& texts(int role) const { return texts_[role]; }
  int rows() const { return rows_; }

 private:
  void read();
  void disconnectAll();

  QByteArrayList roles_;
  std::function<void()> changed_;
  QPointer<QAbstractItemModel> model_;
  QList<QMetaObject::Connection> connections_;
  QList<QStringList> texts_;
  int rows_ = 0;
};

}  // namespace tw::ui
