/*
 * Maps the four surface levels to colour roles of a scheme and steps from one level to the next.
 * In a dark scheme the levels climb surface, surfaceContainer, surfaceContainerHigh,
 * surfaceContainerHighest, and elevated() moves those four roles up one place, so colorOf() gives
 * a page there the colour a card had before. In a light scheme page and block share
 * surfaceContainer.
 */
#include "ui/theme/surface_level.h"

#include "ui/theme/color/color_extensions.h"

namespace tw::ui {

using color::Role;

color::Argb colorOf(SurfaceLevel level, const color::Scheme& s) {
  switch (level) {
    case SurfaceLevel::page:
      return s.orSurface(s.dark ? Role::surface : Role::surfaceContainer);
    case SurfaceLevel::card:
      return s.orSurface(s.dark ? Role::surfaceContainer : Role::surfaceBright);
    case SurfaceLevel::block:
      return s.orSurface(s.dark ? Role::surfaceContainerHigh : Role::surfaceContainer);
    case SurfaceLevel::inset:
      // Inset takes the return after the switch, as would a value outside the enum.
      break;
  }
  return s.orSurface(Role::surfaceContainerHighest);
}

SurfaceLevel raisedSurfaceLevel(SurfaceLevel level) {
  switch (level) {
    case SurfaceLevel::page:
      return SurfaceLevel::card;
    case SurfaceLevel::card:
      return SurfaceLevel::block;
    case SurfaceLevel::block:
    case SurfaceLevel::inset:
      break;
  }
  // Inset is the top: raising it gives inset again.
  return SurfaceLevel::inset;
}

SurfaceLevel floatingLevel(const color::Scheme& s) {
  return s.dark ? SurfaceLevel::block : SurfaceLevel::card;
}

SurfaceLevel raisedFloatingLevel(const color::Scheme& s) {
  return s.dark ? SurfaceLevel::inset : SurfaceLevel::block;
}

color::Argb chromeSurface(const color::Scheme& s) {
  return s.orSurface(s.dark ? Role::surfaceContainerLow : Role::surfaceContainerHighest);
}

color::Scheme elevated(const color::Scheme& old) {
  if (!old.dark) return old;
  const color::Argb surface = old.orSurface(Role::surface);
  const color::Argb container = old.orSurface(Role::surfaceContainer);
  const color::Argb high = old.orSurface(Role::surfaceContainerHigh);
  const color::Argb highest = old.orSurface(Role::surfaceContainerHighest);
  // Roles outside the four steps move by the distance from page to card. With tones 6, 12, 17 and
  // 22, d is 6, top is 5 and the steps become 12, 17, 22 and 27.
  const double d = color::toneOf(container) - color::toneOf(surface);
  const double top = color::toneOf(highest) - color::toneOf(high);
  color::Scheme s = old;
  s.set(Role::surface, container);
  for (Role r : {Role::surfaceDim, Role::surfaceBright, Role::surfaceContainerLowest,
                 Role::surfaceContainerLow}) {
    // Reads from the old scheme, so roles already replaced in s don't shift twice.
    s.set(r, color::shiftTone(old.orSurface(r), d));
  }
  s.set(Role::surfaceContainer, high);
  s.set(Role::surfaceContainerHigh, highest);
  s.set(Role::surfaceContainerHighest, color::shiftTone(highest, top));
  return s;
}

QString enumText(SurfaceLevel level) {
  // Indexed by the enum's value: keep the names in the order of SurfaceLevel.
  static const char* kNames[] = {"page", "card", "block", "inset"};
  return QStringLiteral("SurfaceLevel.") + QLatin1String(kNames[static_cast<int>(level)]);
}

}  // namespace tw::ui

#include "moc_surface_level.cpp"
