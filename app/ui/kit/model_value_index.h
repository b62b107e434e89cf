// ModelValueIndex: the row of a list model whose role holds a given value, followed as the model
// changes. QML finds the chosen one of a model's rows through it without walking the rows in a
// binding.
#pragma once

#include <QAbstractItemModel>
#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tw::ui {

class ModelValueIndex : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QAbstractItemModel* model READ model WRITE setModel NOTIFY modelChanged FINAL)
  // The role's name ("value" unless set).
  Q_PROPERTY(QByteArray role READ role WRITE setRole NOTIFY roleChanged FINAL)
  Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged FINAL)
  // The first row whose role equals the value, or -1.
  Q_PROPERTY(int index READ index NOTIFY indexChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

 public:
  explicit ModelValueIndex(QObject* parent = nullptr);
  ~ModelValueIndex() override;

  QAbstractItemModel* model() const { return model_; }
  void setModel(QAbstractItemModel* model);
  QByteArray role() const { return role_; }
  void setRole(const QByteArray& role);
  QVariant value() const { return value_; }
  void setValue(const QVariant& value);
  int index() const { return index_; }
  int count() const { return count_; }

 signals:
  void modelChanged();
  void roleChanged();
  void valueChanged();
  void indexChanged();
  void countChanged();

 private:
  void find();
  void disconnectAll();

  QPointer<QAbstractItemModel> model_;
  QList<QMetaObject::Connection> connections_;
  QByteArray role_ = QByteArrayLiteral("value");
  QVariant value_;
  int index_ = -1;
  int count_ = 0;
};

}  // namespace tw::ui
