// ListEditorSelection: the list editor page's rows and its selection over entry keys: the rows
// shown (the search's matches while it filters) as a keyed model with each row's check, the stored
// selection, the live one (keys whose entries still exist), select-all and what a confirmed delete
// removes and keeps.
#pragma once

#include <QAbstractItemModel>
#include <QJSValue>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <string>
#include <vector>

#include "ui/form/editor_rows_model.h"

namespace tw::ui {

class ListEditorSelection : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The caller's entries in display order; null while they load.
  Q_PROPERTY(QVariant entries READ entries WRITE setEntries NOTIFY entriesChanged FINAL)
  // entry => its key (text or a number); by default the entry itself.
  Q_PROPERTY(QJSValue keyOf READ keyOf WRITE setKeyOf NOTIFY entriesChanged FINAL)
  // entry => [texts] the search looks in; null: no search.
  Q_PROPERTY(
      QJSValue searchTermsOf READ searchTermsOf WRITE setSearchTermsOf NOTIFY entriesChanged FINAL)
  Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY entriesChanged FINAL)
  // The shown entries as rows (roles key, entry, id: the key as given, selected).
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY entriesChanged FINAL)
  // Every entry, shown or not.
  Q_PROPERTY(int count READ count NOTIFY entriesChanged FINAL)
  Q_PROPERTY(int shownCount READ shownCount NOTIFY entriesChanged FINAL)
  // A search is offered and its query has terms.
  Q_PROPERTY(bool searching READ searching NOTIFY entriesChanged FINAL)
  // The selected keys, as the user picked them (the selection's value, not rows).
  Q_PROPERTY(QVariantList stored READ stored NOTIFY selectionChanged FINAL)
  Q_PROPERTY(int shownSelectedCount READ shownSelectedCount NOTIFY selectionChanged FINAL)
  Q_PROPERTY(bool selecting READ selecting NOTIFY selectionChanged FINAL)

 public:
  using KeyFn = std::function<QVariant(const QVariant&)>;
  using TermsFn = std::function<QVariantList(const QVariant&)>;

  explicit ListEditorSelection(QObject* parent = nullptr);

  QVariant entries() const { return entries_; }
  void setEntries(const QVariant& entries);
  QJSValue keyOf() const { return keyOfJs_; }
  void setKeyOf(const QJSValue& fn);
  QJSValue searchTermsOf() const { return termsOfJs_; }
  void setSearchTermsOf(const QJSValue& fn);
  // The same from C++; an empty function: the entry is its key, or no search.
  void setKeyFunction(KeyFn fn);
  void setTermsFunction(TermsFn fn);
  QString query() const { return query_; }
  void setQuery(const QString& query);

  EditorRowsModel* rows() { return rows_.get(); }
  const EditorRowsModel& rowModel() const { return *rows_; }
  bool loading() const { return loading_; }
  int count() const { return static_cast<int>(keys_.size()); }
  int shownCount() const { return rows_->count(); }
  bool searching() const;
  QVariantList stored() const { return stored_; }
  QVariantList live() const;
  QVariantList shown() const;
  int shownSelectedCount() const { return static_cast<int>(shown().size()); }
  bool selecting() const { return !live().isEmpty(); }

  Q_INVOKABLE bool isSelected(const QVariant& key) const;
  Q_INVOKABLE void toggle(const QVariant& key);
  // Everything shown selected already: clears the whole selection; else selects exactly the
  // shown keys.
  Q_INVOKABLE void selectAll();
  // After a confirmed delete: the keys to delete (the shown selection); the selected keys that
  // were hidden by the search stay selected.
  Q_INVOKABLE QVariantList takeForDelete();

 signals:
  void entriesChanged();
  void selectionChanged();

 private:
  QVariant keyFor(const QVariant& entry) const;
  bool matches(const QVariant& entry) const;
  // Reads the entries again and lays the shown rows out by key.
  void rebuild();
  void markSelected();

  QVariant entries_;
  QJSValue keyOfJs_;
  QJSValue termsOfJs_;
  KeyFn keyFn_;
  TermsFn termsFn_;
  QString query_;
  bool loading_ = true;
  QVariantList keys_;  // every entry's key, in entry order
  QVariantList shownKeys_;
  QVariantList stored_;
  EditorRows rows_ = makeEditorRows();
};

}  // namespace tw::ui
