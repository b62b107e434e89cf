// ScaffoldActionLayout: which buttons the bar's action area shows, worked out from the page's
// bar inputs (ScaffoldActions): the joined first pair (or the lone first button), the other kept
// actions, the selection buttons (the first two joined), the ready-made controls and the overflow
// menu's rows. Typed lists in and out, so the row's QML binds to buttons, not to JavaScript
// arrays.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlListProperty>
#include <QtQml/qqmlregistration.h>

#include "ui/scaffold/scaffold_actions.h"

namespace tw::ui {

class ScaffoldController;

class ScaffoldActionLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(tw::ui::ScaffoldController* controller READ controller WRITE setController NOTIFY
                 inputsChanged FINAL)
  // The bar's own search and sort buttons: the search leads, the sort button is the first action.
  Q_PROPERTY(tw::ui::IconButtonObject* searchAction READ searchAction WRITE setSearchAction NOTIFY
                 inputsChanged FINAL)
  Q_PROPERTY(tw::ui::IconButtonObject* sortAction READ sortAction WRITE setSortAction NOTIFY
                 inputsChanged FINAL)
  Q_PROPERTY(bool searchInBar READ searchInBar WRITE setSearchInBar NOTIFY inputsChanged FINAL)
  Q_PROPERTY(bool sortable READ sortable WRITE setSortable NOTIFY inputsChanged FINAL)
  Q_PROPERTY(tw::ui::IconButtonObject* primaryAction READ primaryAction WRITE setPrimaryAction
                 NOTIFY inputsChanged FINAL)
  Q_PROPERTY(tw::ui::IconButtonObject* confirmation READ confirmation WRITE setConfirmation NOTIFY
                 inputsChanged FINAL)
  // The page's lists; followed as they change.
  Q_PROPERTY(tw::ui::ScaffoldActions* inputs READ inputs WRITE setInputs NOTIFY inputsChanged FINAL)
  // Which of them: the bar's, or the search layer's own controls (the search actions beside the
  // selection buttons, no menu rows or controls of the page), which stay while sorting.
  Q_PROPERTY(tw::ui::ScaffoldActionLayout::Source source READ source WRITE setSource NOTIFY
                 inputsChanged FINAL)

  Q_PROPERTY(bool sortMode READ sortMode NOTIFY layoutChanged FINAL)
  Q_PROPERTY(tw::ui::IconButtonObject* head READ head NOTIFY layoutChanged FINAL)
  Q_PROPERTY(tw::ui::IconButtonObject* second READ second NOTIFY layoutChanged FINAL)
  Q_PROPERTY(bool grouped READ grouped NOTIFY layoutChanged FINAL)
  Q_PROPERTY(bool headIsSearch READ headIsSearch NOTIFY layoutChanged FINAL)
  // Each list tells its own change, and only a real one: a Repeater over it makes its buttons
  // again only when they differ.
  Q_PROPERTY(QQmlListProperty<tw::ui::IconButtonObject> rest READ rest NOTIFY restChanged FINAL)
  // The first two selection buttons, joined; empty with fewer than two.
  Q_PROPERTY(QQmlListProperty<tw::ui::IconButtonObject> selectionPair READ selectionPair NOTIFY
                 selectionPairChanged FINAL)
  Q_PROPERTY(bool hasSelectionPair READ hasSelectionPair NOTIFY layoutChanged FINAL)
  Q_PROPERTY(QQmlListProperty<tw::ui::IconButtonObject> selectionRest READ selectionRest NOTIFY
                 selectionRestChanged FINAL)
  // The selection buttons, then the kept actions: the controls beside the search field.
  Q_PROPERTY(QQmlListProperty<tw::ui::IconButtonObject> trailing READ trailing NOTIFY
                 trailingChanged FINAL)
  Q_PROPERTY(int trailingCount READ trailingCount NOTIFY layoutChanged FINAL)
  // The overflow menu's rows: the folded actions' rows, then the page's own.
  Q_PROPERTY(QQmlListProperty<tw::ui::CommonPopupMenuItem> menu READ menu NOTIFY menuChanged FINAL)
  Q_PROPERTY(bool hasMenu READ hasMenu NOTIFY layoutChanged FINAL)
  // The page's ready-made controls, none while sorting.
  Q_PROPERTY(QQmlListProperty<QQmlComponent> widgets READ widgets NOTIFY widgetsChanged FINAL)

 public:
  enum Source { Bar, Search };
  Q_ENUM(Source)

  explicit ScaffoldActionLayout(QObject* parent = nullptr);
  ~ScaffoldActionLayout() override;

  ScaffoldController* controller() const { return controller_; }
  IconButtonObject* searchAction() const { return searchAction_; }
  IconButtonObject* sortAction() const { return sortAction_; }
  bool searchInBar() const { return searchInBar_; }
  bool sortable() const { return sortable_; }
  IconButtonObject* primaryAction() const { return primaryAction_; }
  IconButtonObject* confirmation() const { return confirmation_; }
  ScaffoldActions* inputs() const { return inputs_; }
  void setInputs(ScaffoldActions* inputs);
  Source source() const { return source_; }
  void setSource(Source source);
  void setController(ScaffoldController* controller);
  void setSearchAction(IconButtonObject* a);
  void setSortAction(IconButtonObject* a);
  void setSearchInBar(bool v);
  void setSortable(bool v);
  void setPrimaryAction(IconButtonObject* a);
  void setConfirmation(IconButtonObject* a);

  bool sortMode() const { return sortMode_; }
  IconButtonObject* head() const;
  IconButtonObject* second() const;
  bool grouped() const { return buttons_.size() >= 2; }
  bool headIsSearch() const;
  QQmlListProperty<IconButtonObject> rest();
  QQmlListProperty<IconButtonObject> selectionPair();
  QQmlListProperty<IconButtonObject> selectionRest();
  QQmlListProperty<IconButtonObject> trailing();
  // The lists' live buttons, for C++ callers.
  QList<IconButtonObject*> restButtons() const;
  QList<IconButtonObject*> selectionPairButtons() const;
  QList<IconButtonObject*> selectionRestButtons() const;
  QList<IconButtonObject*> trailingButtons() const;
  bool hasSelectionPair() const { return selection_.size() >= 2; }
  // The trailing controls and the overflow button, when there is one.
  int trailingCount() const;
  QQmlListProperty<CommonPopupMenuItem> menu();
  QList<CommonPopupMenuItem*> menuRows() const;
  bool hasMenu() const { return !menu_.isEmpty(); }
  QQmlListProperty<QQmlComponent> widgets();
  QList<QQmlComponent*> widgetList() const;

 signals:
  void inputsChanged();
  void layoutChanged();
  void restChanged();
  void selectionPairChanged();
  void selectionRestChanged();
  void trailingChanged();
  void menuChanged();
  void widgetsChanged();

 private:
  void relayout();
  // The page's lists change an entry at a time (a new list clears, then appends each): lay out
  // once, when the change is whole.
  void relayoutSoon();
  void watchDrops();

  QPointer<ScaffoldController> controller_;
  QMetaObject::Connection sortModeWatch_;
  QPointer<IconButtonObject> searchAction_, sortAction_, primaryAction_, confirmation_;
  bool searchInBar_ = false;
  bool sortable_ = false;
  QPointer<ScaffoldActions> inputs_;
  Source source_ = Bar;
  QMetaObject::Connection inputsWatch_;
  bool relayoutPending_ = false;

  bool sortMode_ = false;
  // Guarded: a page may drop an action before the next layout.
  QList<QPointer<IconButtonObject>> buttons_;
  QList<QPointer<IconButtonObject>> selection_;
  QList<QPointer<CommonPopupMenuItem>> menu_;
  QList<QPointer<QQmlComponent>> widgets_;
  // A button or row that goes lays the lists out again, so no list a binding copied keeps it.
  QList<QMetaObject::Connection> dropWatches_;
};

}  // namespace tw::ui
