/*
 * Both scheme setters return early when given the pointer they already hold, so changed is emitted
 * only for a different scheme.
 */
#include "views/preferences/preview_choice.h"

namespace tw::preferences {

void PreviewChoice::setScheme(ui::ColorSchemeObject* scheme) {
  if (scheme_ == scheme) return;
  scheme_ = scheme;
  emit changed();
}

void PreviewChoice::setSecondScheme(ui::ColorSchemeObject* scheme) {
  if (second_ == scheme) return;
  second_ = scheme;
  emit changed();
}

}  // namespace tw::preferences

#include "moc_preview_choice.cpp"
