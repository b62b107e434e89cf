/*
 * Maps each button size to its side length, icon size and text name.
 */
#include "ui/button/tonal_button_size.h"

namespace tw::ui {

double tonalButtonSide(TonalButtonSize size) {
  switch (size) {
    case TonalButtonSize::bar:
      return 44;
    case TonalButtonSize::docked:
      return 48;
    case TonalButtonSize::section:
      return 36;
    // Compact leaves the switch for the final return, which also gives 32 for a value outside the
    // enumeration. With no default label, a compiler can still warn when a newly added size is not
    // handled here.
    case TonalButtonSize::compact:
      break;
  }
  return 32;
}

double tonalButtonIconSize(TonalButtonSize size) {
  return size == TonalButtonSize::bar || size == TonalButtonSize::docked ? 24 : 20;
}

QString enumText(TonalButtonSize size) {
  switch (size) {
    case TonalButtonSize::bar:
      return QStringLiteral("TonalButtonSize.bar");
    case TonalButtonSize::docked:
      return QStringLiteral("TonalButtonSize.docked");
    case TonalButtonSize::section:
      return QStringLiteral("TonalButtonSize.section");
    case TonalButtonSize::compact:
      break;
  }
  return QStringLiteral("TonalButtonSize.compact");
}

}  // namespace tw::ui

#include "moc_tonal_button_size.cpp"
