// ListEditorSelection: the list editor page's selection over entry keys: the stored set, the live
// selection (keys whose entries still exist), what is selected among the shown entries while a
// search filters them, select-all and what a confirmed delete removes and keeps.
#pragma once

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tw::ui {

class ListEditorSelection : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // Every current entry's key, in entry order; null while the entries are loading.
  Q_PROPERTY(QVariant keys READ keys WRITE setKeys NOTIFY keysChanged FINAL)
  // The keys of the shown entries (the search's matches) while searching.
  Q_PROPERTY(QVariantList shownKeys READ shownKeys WRITE setShownKeys NOTIFY keysChanged FINAL)
  Q_PROPERTY(bool searching READ searching WRITE setSearching NOTIFY keysChanged FINAL)
  Q_PROPERTY(QVariantList stored READ stored NOTIFY selectionChanged FINAL)
  Q_PROPERTY(QVariantList live READ live NOTIFY selectionChanged FINAL)
  Q_PROPERTY(QVariantList shown READ shown NOTIFY selectionChanged FINAL)
  Q_PROPERTY(bool selecting READ selecting NOTIFY selectionChanged FINAL)

 public:
  explicit ListEditorSelection(QObject* parent = nullptr);

  QVariant keys() const { return keys_; }
  void setKeys(const QVariant& keys);
  QVariantList shownKeys() const { return shownKeys_; }
  void setShownKeys(const QVariantList& keys);
  bool searching() const { return searching_; }
  void setSearching(bool on);
  QVariantList stored() const { return stored_; }
  QVariantList live() const;
  QVariantList shown() const;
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
  void keysChanged();
  void selectionChanged();

 private:
  QVariantList currentKeys() const;
  QVariantList visibleKeys() const;

  QVariant keys_;
  QVariantList shownKeys_;
  bool searching_ = false;
  QVariantList stored_;
};

}  // namespace tw::ui
