// ScopeKey: every value that inherited layout scopes pass down the item tree, with its default
// and the rule that decides whether readers are told of a change.
#pragma once

#include <QVariant>

namespace tw::ui {

enum class ScopeKey {
  surfaceLevel,       // SurfaceLevel as int; page when unset
  elevated,           // inside an elevated surface theme; never notifies
  theme,              // the AppThemeObject of the subtree
  measure,            // the Measure of the subtree
  itemPosition,       // ItemPosition as int, or unset
  floatingBarInset,   // real, or unset
  topInset,           // real, or unset
  bottomInset,        // real; NaN always counts as a change
  sheetType,          // SheetType as int, or unset
  sheetPop,           // callback (QJSValue), or unset
  sheetBack,          // callback (QJSValue), or unset
  profileId,          // integer, or unset
  proxyFlag,          // bool; changes alone never notify
  proxyLift,          // real 0..1
  pageActive,         // bool; true when unset
  sheetScroll,        // scroll-controller factory; read without subscribing
  sheetOverhang,      // QObject notifier, compared by identity
  sheetFillsDetent,   // bool
  sheetDismiss,       // QObject notifier, compared by identity
  viewSize,           // QSizeF
  isMobile,           // bool
  windowControls,     // QSizeF
  textScale,          // real, 1 when unset
  paddingTop,         // real: the media padding at the top (safe area)
  paddingBottom,      // real
  disableAnimations,  // bool
  glassEnabled,       // bool; false when unset
  glassQuality,       // LiquidGlassQuality as int; ultra when unset
  iconColor,          // QColor of the icons below, or unset
  iconSize,           // real, or unset (24)
  iconOpacity,        // real, or unset (1)
  iconFill,           // real, or unset (0)
  container,          // the ScopedContainer of the subtree, compared by identity
  count
};

enum class NotifyRule { onChange, never, nanAlwaysChanges, identity };

struct ScopeKeyInfo {
  const char* name;
  NotifyRule rule;
};

const ScopeKeyInfo& infoOf(ScopeKey key);
// Whether readers of `key` must be told when its value goes from `before` to `after`.
bool shouldNotify(ScopeKey key, const QVariant& before, const QVariant& after);
// Value equality as the scopes use it (callbacks by the function they hold; NaN unequal).
bool sameScopeValue(const QVariant& a, const QVariant& b);

}  // namespace tw::ui
