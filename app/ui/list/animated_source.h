// AnimatedSource: follows a keyed row model for an animated list or column, so a page hands it
// the model its view model exposes instead of a list of rows. Every change of the model (rows
// inserted, removed, moved, reset, re-laid or changed) hands the list the rows again, each as a
// map of the row's roles by name, with the key read from one role.
#pragma once

#include <QAbstractItemModel>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <functional>
#include <string>
#include <vector>

namespace tw::ui {

class AnimatedSource {
 public:
  // apply(keys, items): one key per item, in the model's order.
  using Apply = std::function<void(std::vector<std::string>, QVariantList)>;

  explicit AnimatedSource(Apply apply) : apply_(std::move(apply)) {}
  ~AnimatedSource();
  AnimatedSource(const AnimatedSource&) = delete;
  AnimatedSource& operator=(const AnimatedSource&) = delete;

  QAbstractItemModel* model() const { return model_; }
  // Follows `model` (null: none, and the list is left as it is); `context` receives the signals.
  void follow(QAbstractItemModel* model, QObject* context);
  void setKeyRole(const QString& role);
  // Hands the model's rows to the list now.
  void read();

 private:
  void disconnectAll();

  Apply apply_;
  QPointer<QAbstractItemModel> model_;
  QString keyRole_ = QStringLiteral("key");
  std::vector<QMetaObject::Connection> connections_;
};

}  // namespace tw::ui
