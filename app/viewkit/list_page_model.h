// ListPageModel: the state and steps of the list page (ListPage.qml) that a feature's view model
// fills with its own entries through the typed ListPage<Entry, Key, Row> (list_page.h). The page
// owns no data: it reads the caller's entries at each refresh and keeps only its search and the
// set of selected keys. This base is what QML binds to; the typed class does the reading.
#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/async/future.h"
#include "ui/form/term_search.h"
#include "ui/popup/popup_menu_item.h"

namespace tw::ui {

class ViewModel;

class ListPageModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by a page's view model")
  Q_PROPERTY(QString title READ title CONSTANT FINAL)
  Q_PROPERTY(QString emptyText READ emptyText CONSTANT FINAL)
  // 0: rows measure themselves.
  Q_PROPERTY(double rowHeight READ rowHeight CONSTANT FINAL)
  // The shown entries: roles `key` and the caller's row fields.
  Q_PROPERTY(QAbstractItemModel* rows READ rowsModel CONSTANT FINAL)
  Q_PROPERTY(bool searchable READ searchable CONSTANT FINAL)
  Q_PROPERTY(bool hasRowMenu READ hasRowMenu CONSTANT FINAL)
  // The add action opens a menu ("Add", the caller's items, "Quick edit") instead of adding.
  Q_PROPERTY(bool addHasMenu READ addHasMenu CONSTANT FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY shownChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY shownChanged FINAL)
  Q_PROPERTY(int shownCount READ shownCount NOTIFY shownChanged FINAL)
  Q_PROPERTY(bool searching READ searching NOTIFY shownChanged FINAL)
  Q_PROPERTY(bool selecting READ selecting NOTIFY selectionChanged FINAL)
  Q_PROPERTY(int shownSelectedCount READ shownSelectedCount NOTIFY selectionChanged FINAL)
  // The scaffold's sort-mode toggle: with a row menu, two entries or more, nothing selected.
  // Told apart from the selection: it turns with the count too (a list loading its second entry).
  Q_PROPERTY(bool offersSortMode READ offersSortMode NOTIFY offersSortModeChanged FINAL)

 public:
  // A menu row of the caller's: the add menu's extra items, a row's context menu.
  struct MenuItem {
    QString label;
    std::function<void()> run;
    bool destructive = false;
  };

  // Questions go to `owner`'s dialogs; the model is its child.
  explicit ListPageModel(ViewModel* owner);
  ~ListPageModel() override;

  virtual QString title() const = 0;
  virtual QString emptyText() const = 0;
  virtual double rowHeight() const = 0;
  virtual QAbstractItemModel* rowsModel() = 0;
  virtual bool searchable() const = 0;
  virtual bool hasRowMenu() const = 0;
  virtual bool addHasMenu() const = 0;

  bool loading() const { return loading_; }
  int count() const { return count_; }
  int shownCount() const { return shownCount_; }
  bool searching() const { return searchable() && search_.hasTerms(); }
  bool selecting() const { return !liveSelection_.empty(); }
  int shownSelectedCount() const { return static_cast<int>(shownSelection_.size()); }
  bool offersSortMode() const { return hasRowMenu() && !selecting() && count() >= 2; }
  // The keys of the shown entries that are selected, in entry order.
  const std::vector<std::string>& shownSelection() const { return shownSelection_; }
  bool isSelected(const std::string& key) const { return stored_.contains(key); }

  // Reads the caller's entries again: the caller calls it whenever what it reads changed.
  Q_INVOKABLE virtual void refresh() = 0;
  Q_INVOKABLE void search(const QString& query);
  Q_INVOKABLE virtual void add() = 0;
  // The add menu's rows, owned by `owner` (the menu's item).
  Q_INVOKABLE QList<tw::ui::CommonPopupMenuItem*> addMenu(QObject* owner);
  // A drag moved the shown entry at `from` to `to` (its index after the move); nothing while
  // searching or for a drop where it was.
  Q_INVOKABLE void reorder(int from, int to);
  Q_INVOKABLE void toggle(const QString& key);
  // Everything shown selected already: the selection clears (hidden keys too); else it becomes
  // exactly the shown keys.
  Q_INVOKABLE void selectAll();
  // Asks, then deletes the shown selection; the selected keys the search hides stay selected.
  Q_INVOKABLE void deleteSelected();
  // The context menu of a row, owned by `owner`; none while anything is selected.
  Q_INVOKABLE QList<tw::ui::CommonPopupMenuItem*> rowMenu(const QString& key, QObject* owner);

 signals:
  void shownChanged();
  void selectionChanged();
  void offersSortModeChanged();

 protected:
  // What the typed class found at a refresh: how many entries (none while loading) and how many
  // of them are shown (the search's matches). Their keys are asked for only while anything is
  // selected, so a refresh of 200,000 entries reads none.
  void setShown(bool loading, int count, int shown);
  // The keys, in entry order, of the entries whose key is in `stored`.
  virtual std::vector<std::string> presentKeys(
      const std::unordered_set<std::string>& stored) const = 0;
  // Of these keys (in entry order), those of shown entries.
  virtual std::vector<std::string> shownAmong(const std::vector<std::string>& keys) const = 0;
  // The keys of the shown entries, in order.
  virtual std::vector<std::string> shownKeys() const = 0;
  const TermSearch& query() const { return search_; }
  // Whether the selection's look changed since the rows were last built.
  std::size_t selectionGeneration() const { return selectionGeneration_; }

  virtual std::vector<MenuItem> addMenuItems() const = 0;
  virtual std::vector<MenuItem> rowMenuItems(const std::string& key) const = 0;
  virtual void moveEntry(int from, int to) = 0;
  virtual void deleteKeys(const std::vector<std::string>& keys) = 0;
  // The delete question's text for these keys: "Are you sure you want to delete the selected
  // {title}?" unless the caller words it.
  virtual async::Future<QString> deleteQuestion(const std::vector<std::string>& keys);
  // The selection changed: the rows show it again.
  virtual void selectionShown() = 0;

 private:
  void setStored(std::unordered_set<std::string> stored);
  void updateSelection();
  static QList<CommonPopupMenuItem*> menuOf(const std::vector<MenuItem>& items, QObject* owner);

  ViewModel* owner_;
  TermSearch search_;
  bool loading_ = true;
  bool offeredSortMode_ = false;
  int count_ = 0;
  int shownCount_ = 0;
  std::unordered_set<std::string> stored_;
  std::vector<std::string> liveSelection_;
  std::vector<std::string> shownSelection_;
  std::size_t selectionGeneration_ = 0;
};

}  // namespace tw::ui
