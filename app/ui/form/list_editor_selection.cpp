#include "ui/form/list_editor_selection.h"

namespace tw::ui {

ListEditorSelection::ListEditorSelection(QObject* parent) : QObject(parent) {}

void ListEditorSelection::setKeys(const QVariant& keys) {
  keys_ = keys;
  emit keysChanged();
  emit selectionChanged();
}

void ListEditorSelection::setShownKeys(const QVariantList& keys) {
  shownKeys_ = keys;
  emit keysChanged();
  emit selectionChanged();
}

void ListEditorSelection::setSearching(bool on) {
  if (on == searching_) return;
  searching_ = on;
  emit keysChanged();
  emit selectionChanged();
}

QVariantList ListEditorSelection::currentKeys() const {
  if (!keys_.isValid() || keys_.isNull()) return {};
  return keys_.toList();
}

QVariantList ListEditorSelection::visibleKeys() const {
  return searching_ ? shownKeys_ : currentKeys();
}

bool ListEditorSelection::isSelected(const QVariant& key) const { return stored_.contains(key); }

QVariantList ListEditorSelection::live() const {
  QVariantList out;
  if (stored_.isEmpty()) return out;
  for (const QVariant& k : currentKeys())
    if (stored_.contains(k)) out.append(k);
  return out;
}

QVariantList ListEditorSelection::shown() const {
  const QVariantList all = live();
  if (!searching_) return all;
  QVariantList out;
  for (const QVariant& k : all)
    if (shownKeys_.contains(k)) out.append(k);
  return out;
}

void ListEditorSelection::toggle(const QVariant& key) {
  QVariantList next = stored_;
  if (next.contains(key)) {
    next.removeAll(key);
  } else {
    next.append(key);
  }
  stored_ = next;
  emit selectionChanged();
}

void ListEditorSelection::selectAll() {
  const QVariantList visible = visibleKeys();
  bool all = true;
  for (const QVariant& k : visible) {
    if (!stored_.contains(k)) {
      all = false;
      break;
    }
  }
  stored_ = all ? QVariantList() : visible;
  emit selectionChanged();
}

QVariantList ListEditorSelection::takeForDelete() {
  const QVariantList doomed = shown();
  QVariantList kept;
  for (const QVariant& k : stored_)
    if (!doomed.contains(k) && currentKeys().contains(k)) kept.append(k);
  stored_ = kept;
  emit selectionChanged();
  return doomed;
}

}  // namespace tw::ui
