/*
 * Decides when a scope value counts as changed. Each key has a table row with its name and notify
 * rule; shouldNotify() looks up the rule and, where values matter, leaves the comparison to
 * sameScopeValue(). There is no state besides the constant table.
 */
#include "ui/layout/scope_key.h"

#include <QJSValue>
#include <cmath>

namespace tw::ui {

namespace {

// Indexed by the enum's numeric value, so the rows must keep the exact order of ScopeKey.
constexpr ScopeKeyInfo kInfo[] = {
    {"surfaceLevel", NotifyRule::onChange},  {"elevated", NotifyRule::never},
    {"theme", NotifyRule::identity},         {"measure", NotifyRule::identity},
    {"itemPosition", NotifyRule::onChange},  {"floatingBarInset", NotifyRule::onChange},
    {"topInset", NotifyRule::onChange},      {"bottomInset", NotifyRule::nanAlwaysChanges},
    {"sheetType", NotifyRule::onChange},     {"sheetPop", NotifyRule::onChange},
    {"sheetBack", NotifyRule::onChange},     {"profileId", NotifyRule::onChange},
    {"proxyFlag", NotifyRule::never},        {"proxyLift", NotifyRule::onChange},
    {"pageActive", NotifyRule::onChange},    {"sheetScroll", NotifyRule::never},
    {"sheetOverhang", NotifyRule::identity}, {"sheetFillsDetent", NotifyRule::onChange},
    {"sheetDismiss", NotifyRule::identity},  {"viewSize", NotifyRule::onChange},
    {"isMobile", NotifyRule::onChange},      {"windowControls", NotifyRule::onChange},
    {"textScale", NotifyRule::onChange},     {"paddingTop", NotifyRule::onChange},
    {"paddingBottom", NotifyRule::onChange}, {"disableAnimations", NotifyRule::onChange},
    {"glassEnabled", NotifyRule::onChange},  {"glassQuality", NotifyRule::onChange},
    {"iconColor", NotifyRule::onChange},     {"iconSize", NotifyRule::onChange},
    {"iconOpacity", NotifyRule::onChange},   {"iconFill", NotifyRule::onChange},
    {"container", NotifyRule::identity},
};
// Catches a missing or extra row, but not two rows in the wrong order.
static_assert(std::size(kInfo) == static_cast<size_t>(ScopeKey::count));

bool isNan(const QVariant& v) {
  return v.metaType().id() == QMetaType::Double && std::isnan(v.toDouble());
}

}  // namespace

bool sameScopeValue(const QVariant& a, const QVariant& b) {
  if (isNan(a) || isNan(b)) return false;
  if (a.isValid() != b.isValid()) return false;
  if (a.metaType() == QMetaType::fromType<QJSValue>() &&
      b.metaType() == QMetaType::fromType<QJSValue>()) {
    // Compares callbacks with JavaScript's strict equality, so two separate function objects with
    // the same body are different values.
    return a.value<QJSValue>().strictlyEquals(b.value<QJSValue>());
  }
  return a == b;
}

// There is no range check: key must be a real key, as count lies one past the last row.
const ScopeKeyInfo& infoOf(ScopeKey key) { return kInfo[static_cast<size_t>(key)]; }

bool shouldNotify(ScopeKey key, const QVariant& before, const QVariant& after) {
  switch (infoOf(key).rule) {
    case NotifyRule::never:
      return false;
    case NotifyRule::nanAlwaysChanges:
      // For bottomInset, going from NaN to NaN is reported as a change, while 8 to 8 is not.
      if (isNan(before) || isNan(after)) return true;
      return !sameScopeValue(before, after);
    case NotifyRule::identity:
      // Compares object addresses, not contents. An unset value and a stored null both yield a
      // null pointer, so validity is compared as well to tell them apart.
      return before.value<QObject*>() != after.value<QObject*>() ||
             before.isValid() != after.isValid();
    case NotifyRule::onChange:
      break;
  }
  return !sameScopeValue(before, after);
}

}  // namespace tw::ui
