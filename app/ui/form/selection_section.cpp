/*
 * Each setter stores a differing value and emits the one shared signal; an equal value returns
 * early, so a binding re-evaluated to the same result stays silent.
 */
#include "ui/form/selection_section.h"

namespace tw::ui {

void SelectionSection::setTitle(const QString& title) {
  if (title == title_) return;
  title_ = title;
  emit changed();
}

void SelectionSection::setItems(const QVariantList& items) {
  if (items == items_) return;
  items_ = items;
  emit changed();
}

void SelectionSection::setSubtitleOf(const QJSValue& f) {
  // Functions compare by identity here, so a new closure with the same body counts as a change.
  if (f.strictlyEquals(subtitleOf_)) return;
  subtitleOf_ = f;
  emit changed();
}

}  // namespace tw::ui

#include "moc_selection_section.cpp"
