// Enumerations of the persisted application settings and the hot-key bindings.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "record/enum_meta.h"

namespace tw {

TW_ENUM(AccessControlMode, acceptSelected, rejectSelected);
TW_ENUM(AccessSortType, none, name, time);
TW_ENUM(ProxiesType, tab, list);
TW_ENUM(ProxiesSortType, none, delay, name);
TW_ENUM(ProxiesLayout, loose, standard, tight);
TW_ENUM(ProxyCardType, loose, standard, compact);
TW_ENUM(ProxiesIconStyle, filled, plain, hidden);
TW_ENUM(TabAnimation, slide, fade);
TW_ENUM(LiquidGlassMode, none, standard, ultra);
TW_ENUM(EditorFontSize, standard, large, extraLarge);
TW_ENUM(RestoreStrategy, compatible, override);
TW_ENUM(RestoreOption, all, onlyProfiles);
TW_ENUM(DashboardWidget, currentOutbound, networkSpeed, outboundMode, networkTakeover, currentNode,
        serviceStatus, profiles);
TW_ENUM(HotAction, start, view, mode, proxy, tun, ruleMode, globalMode, directMode, delayTest,
        updateProfiles, copyEnv, exit);
TW_ENUM(KeyboardModifier, alt, capsLock, control, fn, meta, shift);

// The editor text size in logical pixels.
int editorFontSizeValue(EditorFontSize size);

// The proxies-style reader's own rules: current and older names; anything else is the default.
ProxyCardType proxyCardTypeFromText(const std::optional<std::string_view>& text);
ProxiesIconStyle proxiesIconStyleFromText(const std::optional<std::string_view>& text);

// The physical keys (USB HID usages) any of which holds the modifier.
const std::vector<uint32_t>& modifierPhysicalKeys(KeyboardModifier m);
// "⌥", "⇪", "⌃", "fn", "⌘", "⇧".
std::string_view modifierLabel(KeyboardModifier m);
// The order in which a shortcut label shows held modifiers: fn, capsLock, control, alt, shift,
// meta.
const std::vector<KeyboardModifier>& modifierLabelOrder();

// The dashboard's default panels (not the declaration order).
const std::vector<DashboardWidget>& defaultDashboardWidgets();

}  // namespace tw
