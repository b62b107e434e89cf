// EditViewState: the working list of an editor page that hands its entries back on save: adding,
// editing by id, selecting by id, select all, deleting the selection, reordering, reset, the
// changed test against the starting list and what Back does. The rows the page draws are `rows`,
// a keyed model that each step touches only where it changes.
#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <cstdint>

#include "ui/form/editor_rows_model.h"

namespace tw::ui {

class EditViewState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The entries the page starts with; taken once, later writes are ignored.
  Q_PROPERTY(QVariantList initialEntries READ initialEntries WRITE setInitialEntries NOTIFY
                 initialChanged FINAL)
  // The field of an entry map that identifies it; empty: the entry itself is its id.
  Q_PROPERTY(QString idField READ idField WRITE setIdField NOTIFY initialChanged FINAL)
  // The entries as rows (roles key, entry, id, selected), in their order.
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT FINAL)
  Q_PROPERTY(int count READ count NOTIFY entriesChanged FINAL)
  Q_PROPERTY(bool changed READ isChanged NOTIFY entriesChanged FINAL)
  Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged FINAL)
  Q_PROPERTY(bool selecting READ selecting NOTIFY selectionChanged FINAL)

 public:
  // What Back does.
  enum BackAction { ClearSelection, AskToSave, Close };
  Q_ENUM(BackAction)

  explicit EditViewState(QObject* parent = nullptr);

  QVariantList initialEntries() const { return initial_; }
  void setInitialEntries(const QVariantList& entries);
  QString idField() const { return idField_; }
  void setIdField(const QString& field);
  EditorRowsModel* rows() { return rows_.get(); }
  const EditorRowsModel& rowModel() const { return *rows_; }
  int count() const { return static_cast<int>(entries_.size()); }
  // The working list, what the page hands back on save.
  Q_INVOKABLE QVariantList entries() const { return entries_; }
  QVariantList ids() const;
  // The ids as texts, the taken keys an entry form refuses.
  Q_INVOKABLE QStringList idTexts() const;
  bool isChanged() const { return entries_ != initial_; }
  QVariantList selection() const { return selection_; }
  int selectedCount() const { return static_cast<int>(selection_.size()); }
  bool selecting() const { return !selection_.isEmpty(); }

  Q_INVOKABLE QVariant idOf(const QVariant& entry) const;
  Q_INVOKABLE bool isSelected(const QVariant& id) const;
  // Appends what the entry editor returned, in its order.
  Q_INVOKABLE void add(const QVariantList& returned);
  // Replaces every entry with the edited one's id by the one returned entry; places stay.
  Q_INVOKABLE void replace(const QVariant& edited, const QVariantList& returned);
  Q_INVOKABLE void toggle(const QVariant& id);
  // Everything selected already: clears the selection; else selects every entry.
  Q_INVOKABLE void selectAll();
  // `to` is the moved entry's final index.
  Q_INVOKABLE void reorder(int from, int to);
  Q_INVOKABLE void deleteSelected();
  Q_INVOKABLE void reset();
  Q_INVOKABLE void clearSelection();
  Q_INVOKABLE tw::ui::EditViewState::BackAction backAction() const;

 signals:
  void initialChanged();
  void entriesChanged();
  void selectionChanged();

 private:
  EditorRow rowFor(const QVariant& entry) const;
  // Each row's selected role again, announcing only those that changed.
  void markSelected();
  std::string newKey() { return std::to_string(nextKey_++); }

  bool started_ = false;
  QString idField_;
  QVariantList initial_;
  QVariantList entries_;
  QVariantList selection_;
  // Keyed by a serial number each: ids may repeat, and an edit that renames an entry keeps its row.
  EditorRows rows_ = makeEditorRows();
  std::uint64_t nextKey_ = 0;
};

}  // namespace tw::ui
