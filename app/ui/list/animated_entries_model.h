// AnimatedEntriesModel: the rows of a short keyed column inside a page (AnimatedEntries): each
// new or returning key grows in, each dropped key shrinks out in place over 300 ms, on its own
// animation; live rows carry their group position.
#pragma once

#include <QAbstractItemModel>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <string>
#include <vector>

#include "ui/kit/keyed_list_model.h"
#include "ui/list/animated_source.h"
#include "ui/list/entry_transitions.h"

namespace tw::ui {

class Ticker;

class AnimatedEntriesModel : public KeyedListModel {
  Q_OBJECT
  QML_ELEMENT
  // The keyed row model to follow: each row is an item, a map of its roles by name, keyed by
  // the role that keyField names.
  Q_PROPERTY(QAbstractItemModel* source READ source WRITE setSource NOTIFY sourceChanged FINAL)
  Q_PROPERTY(QString keyField READ keyField WRITE setKeyField NOTIFY keyFieldChanged FINAL)
  // The rows that stay (leaving ones not counted).
  Q_PROPERTY(int liveCount READ liveCount NOTIFY itemsChanged FINAL)
  // 0 shows and drops rows in the same frame (animations disabled).
  Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged FINAL)
  // Rows that follow the live ones in the same group (an add button), so the last is not its end.
  Q_PROPERTY(int trailing READ trailing WRITE setTrailing NOTIFY trailingChanged FINAL)
  Q_PROPERTY(bool running READ running NOTIFY runningChanged FINAL)

 public:
  enum Role {
    KeyRole = Qt::UserRole + 1,  // [key] the row's key as text
    ItemRole,                    // [item] the item (a leaving row keeps the one it showed)
    SizeRole,                    // [size] height factor, 0 … 1
    FadeRole,                    // [fade] opacity, 0 … 1
    LeavingRole,                 // [leaving] takes no input
    PositionRole,                // [position] ItemPosition in the group
  };
  Q_ENUM(Role)

  explicit AnimatedEntriesModel(QObject* parent = nullptr);
  ~AnimatedEntriesModel() override;

  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QVariantList items() const { return items_; }
  // Items from C++ (the source hands its rows on here): maps keyed by their keyField, objects by
  // that property, other values by themselves.
  void setItems(const QVariantList& items);
  int liveCount() const { return static_cast<int>(wanted_.size()); }
  QAbstractItemModel* source() const { return source_.model(); }
  void setSource(QAbstractItemModel* source);
  QString keyField() const { return keyField_; }
  void setKeyField(const QString& field);
  int duration() const { return durationMs_; }
  void setDuration(int ms);
  int trailing() const { return trailing_; }
  void setTrailing(int n);
  bool running() const;
  std::string keyAt(int row) const { return rows_[static_cast<size_t>(row)].key; }

 signals:
  void itemsChanged();
  void sourceChanged();
  void keyFieldChanged();
  void durationChanged();
  void trailingChanged();
  void runningChanged();

 private:
  struct Row {
    std::string key;
    QVariant item;
    bool operator==(const Row& o) const { return key == o.key && item == o.item; }
  };
  std::string keyOf(const QVariant& item) const;
  void show(std::vector<Row> next);
  void left(const std::string& key);
  void tick(std::int64_t elapsedUs);

  EntryTransitions transitions_;
  std::vector<Row> rows_;
  std::vector<std::string> wanted_;  // the keys of the current items
  QVariantList items_;
  QString keyField_ = QStringLiteral("key");
  AnimatedSource source_;
  std::unique_ptr<Ticker> ticker_;
  std::int64_t lastUs_ = 0;
  int durationMs_ = 300;
  int trailing_ = 0;
  bool started_ = false;
};

}  // namespace tw::ui
