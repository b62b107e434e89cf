/*
 * Holds the fixed tables and text rules behind the settings enumerations. The text readers map an
 * absent or unknown name to the default, so stored settings with unfamiliar values still load. The
 * list functions return references to function-local statics, built on first use and valid until
 * static destruction, so callers need not copy them.
 */
#include "enum/settings_enums.h"

namespace tw {

int editorFontSizeValue(EditorFontSize size) {
  switch (size) {
    case EditorFontSize::standard:
      return 16;
    case EditorFontSize::large:
      return 18;
    case EditorFontSize::extraLarge:
      return 20;
  }
  // Reached only by a value cast from outside the enumeration; it gets the standard size.
  return 16;
}

// Two spellings lead to the same type, so "min" and "compact" both give compact. The comparison is
// exact and case-sensitive: "Compact" falls through to standard.
ProxyCardType proxyCardTypeFromText(const std::optional<std::string_view>& text) {
  if (!text) return ProxyCardType::standard;
  if (*text == "loose" || *text == "expand") return ProxyCardType::loose;
  if (*text == "compact" || *text == "min") return ProxyCardType::compact;
  return ProxyCardType::standard;
}

ProxiesIconStyle proxiesIconStyleFromText(const std::optional<std::string_view>& text) {
  if (!text) return ProxiesIconStyle::filled;
  if (*text == "plain" || *text == "icon") return ProxiesIconStyle::plain;
  if (*text == "hidden" || *text == "none") return ProxiesIconStyle::hidden;
  return ProxiesIconStyle::filled;
}

// Modifiers with two entries have a left and a right key, and either one counts as holding the
// modifier.
const std::vector<uint32_t>& modifierPhysicalKeys(KeyboardModifier m) {
  static const std::vector<uint32_t> alt{0x000700e2, 0x000700e6};
  static const std::vector<uint32_t> capsLock{0x00070039};
  static const std::vector<uint32_t> control{0x000700e0, 0x000700e4};
  static const std::vector<uint32_t> fn{0x00000012};
  static const std::vector<uint32_t> meta{0x000700e3, 0x000700e7};
  static const std::vector<uint32_t> shift{0x000700e1, 0x000700e5};
  switch (m) {
    case KeyboardModifier::alt:
      return alt;
    case KeyboardModifier::capsLock:
      return capsLock;
    case KeyboardModifier::control:
      return control;
    case KeyboardModifier::fn:
      return fn;
    case KeyboardModifier::meta:
      return meta;
    case KeyboardModifier::shift:
      return shift;
  }
  return alt;
}

std::string_view modifierLabel(KeyboardModifier m) {
  switch (m) {
    case KeyboardModifier::alt:
      return "⌥";
    case KeyboardModifier::capsLock:
      return "⇪";
    case KeyboardModifier::control:
      return "⌃";
    case KeyboardModifier::fn:
      return "fn";
    case KeyboardModifier::meta:
      return "⌘";
    case KeyboardModifier::shift:
      return "⇧";
  }
  return "";
}

// Differs from the declaration order of KeyboardModifier, so labels must be built by walking this
// list and not the enumeration.
const std::vector<KeyboardModifier>& modifierLabelOrder() {
  static const std::vector<KeyboardModifier> order{
      KeyboardModifier::fn,  KeyboardModifier::capsLock, KeyboardModifier::control,
      KeyboardModifier::alt, KeyboardModifier::shift,    KeyboardModifier::meta};
  return order;
}

const std::vector<DashboardWidget>& defaultDashboardWidgets() {
  static const std::vector<DashboardWidget> widgets{
      DashboardWidget::currentOutbound, DashboardWidget::networkSpeed,
      DashboardWidget::outboundMode,    DashboardWidget::networkTakeover,
      DashboardWidget::currentNode,     DashboardWidget::profiles,
      DashboardWidget::serviceStatus};
  return widgets;
}

}  // namespace tw
