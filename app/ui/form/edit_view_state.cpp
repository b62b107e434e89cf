#include "ui/form/edit_view_state.h"

#include <QVariantMap>

namespace tw::ui {

EditViewState::EditViewState(QObject* parent) : QObject(parent) {}

void EditViewState::setInitialEntries(const QVariantList& entries) {
  // The page's starting list is fixed; a caller's later binding update must not wipe edits.
  if (started_) return;
  started_ = true;
  initial_ = entries;
  emit initialChanged();
  setEntries(entries);
}

void EditViewState::setIdField(const QString& field) {
  if (field == idField_) return;
  idField_ = field;
  emit initialChanged();
  emit entriesChanged();
}

QVariant EditViewState::idOf(const QVariant& entry) const {
  if (idField_.isEmpty()) return entry;
  return entry.toMap().value(idField_);
}

QVariantList EditViewState::ids() const {
  QVariantList out;
  out.reserve(entries_.size());
  for (const QVariant& e : entries_) out.append(idOf(e));
  return out;
}

bool EditViewState::isSelected(const QVariant& id) const { return selection_.contains(id); }

void EditViewState::setEntries(QVariantList entries) {
  entries_ = std::move(entries);
  emit entriesChanged();
}

void EditViewState::add(const QVariantList& returned) {
  if (returned.isEmpty()) return;
  setEntries(entries_ + returned);
}

void EditViewState::replace(const QVariant& edited, const QVariantList& returned) {
  if (returned.isEmpty()) return;
  const QVariant id = idOf(edited);
  QVariantList next = entries_;
  for (QVariant& e : next)
    if (idOf(e) == id) e = returned.first();
  setEntries(std::move(next));
}

void EditViewState::toggle(const QVariant& id) {
  if (!selection_.removeOne(id)) selection_.append(id);
  emit selectionChanged();
}

void EditViewState::selectAll() {
  const QVariantList all = ids();
  bool everything = true;
  for (const QVariant& id : all)
    if (!selection_.contains(id)) everything = false;
  selection_ = everything ? QVariantList() : all;
  emit selectionChanged();
}

void EditViewState::reorder(int from, int to) {
  if (from < 0 || from >= entries_.size() || to < 0 || to >= entries_.size() || from == to) return;
  QVariantList next = entries_;
  next.move(from, to);
  setEntries(std::move(next));
}

void EditViewState::deleteSelected() {
  QVariantList kept;
  for (const QVariant& e : entries_)
    if (!selection_.contains(idOf(e))) kept.append(e);
  selection_.clear();
  setEntries(std::move(kept));
  emit selectionChanged();
}

void EditViewState::reset() { setEntries(initial_); }

void EditViewState::clearSelection() {
  if (selection_.isEmpty()) return;
  selection_.clear();
  emit selectionChanged();
}

EditViewState::BackAction EditViewState::backAction() const {
  if (selecting()) return ClearSelection;
  if (isChanged()) return AskToSave;
  return Close;
}

}  // namespace tw::ui
