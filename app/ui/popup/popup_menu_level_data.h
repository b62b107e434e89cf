// PopupMenuLevelData for QML: one level of a popup menu's controller by its index, read as
// typed values (its rows, the row it opened from, its top and widths, its step), so a level's
// card binds without reading a JavaScript map.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "ui/popup/menu_levels.h"

namespace tw::ui {

class CommonPopupMenuItem;
class PopupMenuController;

class PopupMenuLevelData : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(tw::ui::PopupMenuController* controller READ controller WRITE setController NOTIFY
                 controllerChanged FINAL)
  Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged FINAL)
  // False while the controller has no level at the index; the values are then the defaults.
  Q_PROPERTY(bool valid READ valid NOTIFY changed FINAL)
  // Told only when the rows differ, so the level's rows are made again only then.
  Q_PROPERTY(
      QQmlListProperty<tw::ui::CommonPopupMenuItem> items READ itemList NOTIFY itemsChanged FINAL)
  Q_PROPERTY(tw::ui::CommonPopupMenuItem* parentItem READ parentItem NOTIFY changed FINAL)
  Q_PROPERTY(double top READ top NOTIFY changed FINAL)
  Q_PROPERTY(double startWidth READ startWidth NOTIFY changed FINAL)
  Q_PROPERTY(double minWidth READ minWidth NOTIFY changed FINAL)
  Q_PROPERTY(double maxWidth READ maxWidth NOTIFY changed FINAL)
  // A sub-menu has a step: the row of the level below it opened from.
  Q_PROPERTY(bool hasStep READ hasStep NOTIFY changed FINAL)
  Q_PROPERTY(int stepIndex READ stepIndex NOTIFY changed FINAL)
  Q_PROPERTY(double stepTop READ stepTop NOTIFY changed FINAL)
  Q_PROPERTY(double stepHeight READ stepHeight NOTIFY changed FINAL)

 public:
  explicit PopupMenuLevelData(QObject* parent = nullptr);
  ~PopupMenuLevelData() override;

  PopupMenuController* controller() const { return controller_; }
  void setController(PopupMenuController* controller);
  int index() const { return index_; }
  void setIndex(int index);

  bool valid() const { return level_.has_value(); }
  QQmlListProperty<CommonPopupMenuItem> itemList();
  QList<CommonPopupMenuItem*> items() const {
    return level_ ? level_->items : QList<CommonPopupMenuItem*>{};
  }
  CommonPopupMenuItem* parentItem() const { return level_ ? level_->parent : nullptr; }
  double top() const { return level_ ? level_->top : 0; }
  double startWidth() const { return level_ ? level_->startWidth : kMenuMinWidth; }
  double minWidth() const { return level_ ? level_->minWidth : kMenuMinWidth; }
  double maxWidth() const { return level_ ? level_->maxWidth : kMenuMaxWidth; }
  bool hasStep() const { return level_ && level_->step; }
  int stepIndex() const { return hasStep() ? level_->step->index : -1; }
  double stepTop() const { return hasStep() ? level_->step->top : 0; }
  double stepHeight() const { return hasStep() ? level_->step->height : 0; }

 signals:
  void controllerChanged();
  void indexChanged();
  void changed();
  void itemsChanged();

 private:
  void reread();

  QPointer<PopupMenuController> controller_;
  QMetaObject::Connection watch_;
  int index_ = -1;
  std::optional<MenuLevel> level_;
};

}  // namespace tw::ui
