// SelectionEntries: feeds a picker's SelectionModel from a model of entries with named roles:
// `section` (the title; consecutive entries with the same title form one section, an empty one
// shows the section gap), `value` (read as text), `label` (missing: the value) and `subtitle`
// (empty: none). It follows the model's changes.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractItemModel>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <vector>

#include "ui/form/selection_model.h"

namespace tw::ui {

// The sections of the entries of `model` in its order.
std::vector<SelectionSectionData> selectionSectionsOf(const QAbstractItemModel& model);

class SelectionEntries : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  Q_PROPERTY(QAbstractItemModel* model READ model WRITE setModel NOTIFY modelChanged FINAL)
  // The picker's SelectionModel.
  Q_PROPERTY(tw::ui::SelectionModel* target READ target WRITE setTarget NOTIFY targetChanged FINAL)

 public:
  using QObject::QObject;
  ~SelectionEntries() override;

  // Applied once the page is built, after the picker's own bindings.
  void classBegin() override { building_ = true; }
  void componentComplete() override;

  QAbstractItemModel* model() const { return model_; }
  void setModel(QAbstractItemModel* model);
  SelectionModel* target() const { return target_; }
  void setTarget(SelectionModel* target);

 signals:
  void modelChanged();
  void targetChanged();

 private:
  void apply();

  QPointer<QAbstractItemModel> model_;
  QPointer<SelectionModel> target_;
  std::vector<QMetaObject::Connection> connections_;
  bool building_ = false;
};

}  // namespace tw::ui
