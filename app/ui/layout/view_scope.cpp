/*
 * Routes each changed view key to its own signal and picks the window-button room.
 */
#include "ui/layout/view_scope.h"

namespace tw::ui {

void ViewScopeAttached::keyChanged(ScopeKey key) {
  if (key == ScopeKey::viewSize) emit sizeChanged();
  if (key == ScopeKey::isMobile) emit isMobileChanged();
  if (key == ScopeKey::windowControls) emit windowControlsChanged();
}

QSizeF ViewScope::windowControlsFor(bool isMobile, int64_t osMajorVersion) {
  // A desktop layout on version 11 gets 78 by 32, on version 10 nothing.
  return !isMobile && osMajorVersion >= 11 ? QSizeF(78, 32) : QSizeF(0, 0);
}

}  // namespace tw::ui

#include "moc_view_scope.cpp"
