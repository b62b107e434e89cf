// AnimatedSource: follows a keyed row model for an animated list or column, so a page hands it
// the model its view model exposes instead of a list of rows. Every change of the model (rows
// inserted, removed, moved, reset, re-laid or changed) hands the list the rows again, each as a
// map of the row's roles by name, with the key read from one role.
#pragma once

#include <QAbstractItemModel>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <string>
#include <vector>

namespace tw::ui {

class AnimatedSource {
 public:
  // apply(keys, items): one key per item, in the model's order; the source's own, not copied.
  using Apply = std::function<void(const std::vector<std::string>&, const QVariantList&)>;
  // How the rows reach the list after a change of the model: at each of its signals, or once
  // after all the signals of one change. A keyed model announces one new list as several runs of
  // removals, moves, inserts and data changes: taken in at each, a long list would be diffed once
  // per run, and rows removed by the first run would stop leaving at the next.
  enum class Timing { eachSignal, oncePerChange };

  explicit AnimatedSource(Apply apply, Timing timing = Timing::eachSignal)
      : apply_(std::move(apply)), timing_(timing) {}
  ~AnimatedSource();
  AnimatedSource(const AnimatedSource&) = delete;
  AnimatedSource& operator=(const AnimatedSource&) = delete;

  QAbstractItemModel* model() const { return model_; }
  // Follows `model` (null: none, and the list is left as it is) and hands its rows on now;
  // `context` receives the signals, and with oncePerChange the one queued call of each change.
  void follow(QAbstractItemModel* model, QObject* context);
  void setKeyRole(const QString& role);
  // Hands the model's rows to the list now.
  void read();

 private:
  void disconnectAll();
  void changed();
  // The rows are kept as the model announces its changes, so a row is read again only when it is
  // new or changed: rows that stay hand the list the same maps, which it takes without comparing
  // them. A reset or a re-layout reads every row again.
  void readAll();
  void readRows(int first, int last, bool inserted);
  QVariant itemAt(const QModelIndex& at) const;
  void removeRows(int first, int last);
  void moveRows(int first, int last, int to);

  Apply apply_;
  Timing timing_;
  QPointer<QAbstractItemModel> model_;
  QObject* context_ = nullptr;
  QString keyRole_ = QStringLiteral("key");
  std::vector<QMetaObject::Connection> connections_;
  // By model row: the keys and the maps of the roles.
  std::vector<std::string> keys_;
  QVariantList items_;
  std::vector<int> roles_;  // the model's roles, by name
  QStringList names_;
  int keyRoleId_ = -1;
  bool stale_ = true;     // the kept rows no longer match the model
  bool pending_ = false;  // a queued call is on its way
};

}  // namespace tw::ui
