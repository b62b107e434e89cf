// ScaffoldActions: a page's bar inputs as typed lists, owned by its scaffold. Pages write them
// through the scaffold's list properties; the bar's layouts read them from here and follow their
// changes. An object a page destroys leaves its list at once.
//
//   CommonScaffold { actions: [closeAll]; menuItems: [about] }
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlListProperty>
#include <QtQml/qqmlregistration.h>

#include "ui/popup/popup_menu_item.h"
#include "ui/scaffold/icon_button_object.h"

namespace tw::ui {

class ScaffoldActions : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQmlListProperty<tw::ui::IconButtonObject> actions READ actionList NOTIFY
                 actionsChanged FINAL)
  Q_PROPERTY(QQmlListProperty<tw::ui::IconButtonObject> selectionActions READ selectionList NOTIFY
                 selectionActionsChanged FINAL)
  // Shown beside the search field while searching.
  Q_PROPERTY(QQmlListProperty<tw::ui::IconButtonObject> searchActions READ searchList NOTIFY
                 searchActionsChanged FINAL)
  // Rows that always live in the overflow menu.
  Q_PROPERTY(QQmlListProperty<tw::ui::CommonPopupMenuItem> menuItems READ menuList NOTIFY
                 menuItemsChanged FINAL)
  // Ready-made controls after the action buttons.
  Q_PROPERTY(QQmlListProperty<QQmlComponent> widgets READ widgetList NOTIFY widgetsChanged FINAL)

 public:
  explicit ScaffoldActions(QObject* parent = nullptr);
  ~ScaffoldActions() override;

  // The live entries, in order.
  QList<IconButtonObject*> actions() const { return live(actions_); }
  QList<IconButtonObject*> selectionActions() const { return live(selection_); }
  QList<IconButtonObject*> searchActions() const { return live(search_); }
  QList<CommonPopupMenuItem*> menuItems() const { return live(menu_); }
  QList<QQmlComponent*> widgets() const { return live(widgets_); }

  QQmlListProperty<IconButtonObject> actionList();
  QQmlListProperty<IconButtonObject> selectionList();
  QQmlListProperty<IconButtonObject> searchList();
  QQmlListProperty<CommonPopupMenuItem> menuList();
  QQmlListProperty<QQmlComponent> widgetList();

 signals:
  void actionsChanged();
  void selectionActionsChanged();
  void searchActionsChanged();
  void menuItemsChanged();
  void widgetsChanged();
  // Any of the lists above.
  void changed();

 private:
  // One list's entries and the signal that tells its change.
  template <typename T>
  struct Slot {
    QList<QPointer<T>> items;
    void (ScaffoldActions::*changed)();
    QList<QMetaObject::Connection> watches;
  };

  template <typename T>
  static QList<T*> live(const Slot<T>& slot) {
    QList<T*> out;
    for (const QPointer<T>& p : slot.items) {
      if (p) out.append(p.data());
    }
    return out;
  }
  template <typename T>
  QQmlListProperty<T> listOf(Slot<T>& slot);
  template <typename T>
  void tell(Slot<T>& slot);

  Slot<IconButtonObject> actions_{{}, &ScaffoldActions::actionsChanged, {}};
  Slot<IconButtonObject> selection_{{}, &ScaffoldActions::selectionActionsChanged, {}};
  Slot<IconButtonObject> search_{{}, &ScaffoldActions::searchActionsChanged, {}};
  Slot<CommonPopupMenuItem> menu_{{}, &ScaffoldActions::menuItemsChanged, {}};
  Slot<QQmlComponent> widgets_{{}, &ScaffoldActions::widgetsChanged, {}};
};

}  // namespace tw::ui
