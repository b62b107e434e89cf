// PopupMenuRow: what a popup menu's row tells the press that finds it: its index in its level
// (−1 for the header row of an open sub-menu) and the level it belongs to.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tw::ui {

class PopupMenuRowAttached : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(int index READ index WRITE setIndex NOTIFY changed FINAL)
  Q_PROPERTY(int level READ level WRITE setLevel NOTIFY changed FINAL)

 public:
  using QObject::QObject;
  int index() const { return index_; }
  void setIndex(int index);
  int level() const { return level_; }
  void setLevel(int level);
  // True once the item declared itself a row.
  bool isRow() const { return isRow_; }

 signals:
  void changed();

 private:
  int index_ = 0;
  int level_ = 0;
  bool isRow_ = false;
};

class PopupMenuRow : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("PopupMenuRow is an attached property")
  QML_ATTACHED(PopupMenuRowAttached)
 public:
  static PopupMenuRowAttached* qmlAttachedProperties(QObject* owner) {
    return new PopupMenuRowAttached(owner);
  }
};

}  // namespace tw::ui
