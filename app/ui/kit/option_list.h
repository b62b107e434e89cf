// OptionList: the options of a segmented control or a choice row, given as their labels in order;
// each option's value is its index. Roles: value, label.
#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tw::ui {

class OptionList : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList labels READ labels WRITE setLabels NOTIFY labelsChanged FINAL)

 public:
  enum Role { ValueRole = Qt::UserRole + 1, LabelRole };

  explicit OptionList(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  QStringList labels() const { return labels_; }
  void setLabels(const QStringList& labels);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void labelsChanged();

 private:
  QStringList labels_;
};

}  // namespace tw::ui
