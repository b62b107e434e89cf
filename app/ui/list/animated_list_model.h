// AnimatedListModel: the rows of a keyed animated list over a keyed row model: each change of
// the model arrives as keyed inserts, moves and removals, with new rows entering and removed rows
// leaving in place over one shared 300 ms transition; a change of more than 50 added plus removed
// keys is not animated.
#pragma once

#include <QQmlParserStatus>
#include <QAbstractItemModel>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <string>
#include <vector>

#include "ui/kit/keyed_list_model.h"
#include "ui/list/animated_source.h"
#include "ui/list/keyed_diff.h"

namespace tw::ui {

class Ticker;

class AnimatedListModel : public KeyedListModel, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  // The keyed row model to follow: each row is an item, a map of its roles by name, keyed by the
  // role that keyField names (without that role, by its place). The signals of one change of the
  // model are taken in once, after the last of them (a queued call).
  Q_PROPERTY(QAbstractItemModel* source READ source WRITE setSource NOTIFY sourceChanged FINAL)
  Q_PROPERTY(QString keyField READ keyField WRITE setKeyField NOTIFY keyFieldChanged FINAL)
  // 0 applies every change at once (animations disabled).
  Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged FINAL)
  // Increased just before each change is applied; rows compare where they stood before and after.
  Q_PROPERTY(int generation READ generation NOTIFY generationChanged FINAL)
  // Growth of entering rows (ease-out cubic) and of leaving ones (ease-in cubic, towards 0).
  Q_PROPERTY(double entering READ entering NOTIFY transitionChanged FINAL)
  Q_PROPERTY(double leaving READ leaving NOTIFY transitionChanged FINAL)
  Q_PROPERTY(bool running READ running NOTIFY transitionChanged FINAL)

 public:
  enum Role {
    KeyRole = Qt::UserRole + 1,  // [key] the row's key as text
    ItemRole,                    // [item] the source row's roles by name
    PhaseRole,                   // [phase] 0 settled, 1 entering, 2 leaving
  };
  Q_ENUM(Role)

  explicit AnimatedListModel(QObject* parent = nullptr);
  ~AnimatedListModel() override;

  // The rows of a source given while the list is being built are its first: they stand there at
  // once.
  void classBegin() override { building_ = true; }
  void componentComplete() override { building_ = false; }

  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QAbstractItemModel* source() const { return source_.model(); }
  void setSource(QAbstractItemModel* source);
  QString keyField() const { return keyField_; }
  void setKeyField(const QString& field);
  int duration() const { return durationMs_; }
  void setDuration(int ms);
  int generation() const { return generation_; }
  double entering() const;
  double leaving() const;
  bool running() const;
  keyed::Phase phaseAt(int row) const { return rowAt(row).phase; }
  std::string keyAt(int row) const { return keyAtRow(row); }

  // Ends the running transition now: leaving rows go, every row is settled.
  Q_INVOKABLE void settle();

 signals:
  // After each change of the rows, once they stand in their new places.
  void applied();
  void sourceChanged();
  void keyFieldChanged();
  void durationChanged();
  void generationChanged();
  void transitionChanged();

 private:
  // The keys live in the base model, in the same order.
  struct Row {
    QVariant item;
    keyed::Phase phase = keyed::Phase::settled;
  };
  // One key per item.
  void apply(const std::vector<std::string>& keys, QVariantList items);
  void tick(std::int64_t elapsedUs);
  const Row& rowAt(int row) const { return rows_[static_cast<size_t>(slotAt(row))]; }
  // Buffers of one change, kept for the next so that a change every second does not allocate.
  struct Scratch {
    std::vector<int> was, keyAt, from;
    std::vector<char> claimed;
    std::vector<keyed::Match> matches;
    std::vector<keyed::Phase> shown;
    std::vector<Row> next;
  };

  // By key slot (row r is rows_[slotAt(r)]): a change never copies the rows that stay.
  std::vector<Row> rows_;
  Scratch scratch_;
  QString keyField_ = QStringLiteral("key");
  AnimatedSource source_;
  std::unique_ptr<Ticker> ticker_;
  double t_ = 1;  // the transition's raw value
  int durationMs_ = 300;
  int generation_ = 0;
  bool building_ = false;
};

}  // namespace tw::ui
