/*
 * Works out the colours that no role stores and hands them to QML as QColor. Calls are qualified
 * with color:: or ui:: because the members of the same name would otherwise be found first.
 */
#include "ui/theme/color_scheme_object.h"

#include <algorithm>

#include "ui/theme/color/color_extensions.h"

namespace tw::ui {

QColor ColorSchemeObject::success() const { return rgba(color::success(scheme_)); }
QColor ColorSchemeObject::warning() const { return rgba(color::warning(scheme_)); }
QColor ColorSchemeObject::warningContainer() const {
  return rgba(color::warningContainer(scheme_));
}
QColor ColorSchemeObject::onWarningContainer() const {
  return rgba(color::onWarningContainer(scheme_));
}
QColor ColorSchemeObject::destructive() const { return rgba(color::destructive(scheme_)); }
QColor ColorSchemeObject::modalScrim() const { return rgba(color::modalScrim(scheme_)); }
QColor ColorSchemeObject::alertScrim() const { return rgba(color::alertScrim(scheme_)); }
QColor ColorSchemeObject::chromeSurface() const { return rgba(ui::chromeSurface(scheme_)); }

// Undefined and null from QML both become an empty delay, so that toInt doesn't turn them into 0
// ms.
QVariant ColorSchemeObject::delayColor(const QVariant& delayMs) const {
  std::optional<int> delay;
  if (delayMs.isValid() && !delayMs.isNull()) delay = delayMs.toInt();
  const auto c = color::delayColor(scheme_, delay);
  return c ? QVariant(rgba(*c)) : QVariant();
}

// Levels outside the range are pulled in: -1 acts as 0 and 7 as 3, so the cast can't produce a
// value beyond those four.
QColor ColorSchemeObject::surfaceColor(int level) const {
  return rgba(colorOf(static_cast<SurfaceLevel>(std::clamp(level, 0, 3)), scheme_));
}

QColor ColorSchemeObject::shiftTone(const QColor& c, double delta) const {
  return rgba(color::shiftTone(c.rgba(), delta));
}

QString ColorSchemeObject::hex(const QColor& c) const {
  return QString::fromStdString(color::hex(c.rgba()));
}

QColor ColorSchemeObject::withOpacity(const QColor& c, double opacity) const {
  return rgba(color::withOpacity(c.rgba(), opacity));
}

}  // namespace tw::ui

#include "moc_color_scheme_object.cpp"
