// Derived and view-state records the state holders publish: tray, proxies, profiles, theme,
// messages.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "enum/enum.h"
#include "enum/theme_enums.h"
#include "models/app/core_params.h"
#include "models/app/group.h"
#include "models/app/hot_key_action.h"
#include "models/app/profile.h"
#include "models/app/theme_props.h"
#include "models/app/traffic.h"

namespace tw {

// Test URL to proxy name to the last delay (none: tested without a result).
using DelayMap = std::map<std::string, std::map<std::string, std::optional<int64_t>>>;

// The input of the group-building worker; plain data only.
struct ComputeGroupsState {
  ProxiesData proxiesData;
  ProxiesSortType sortType = ProxiesSortType::none;
  DelayMap delayMap;
  OrderedMap<std::string> selectedMap;
  std::string defaultTestUrl;
  bool operator==(const ComputeGroupsState&) const = default;
};

struct GroupsState {
  std::vector<Group> value;
  bool operator==(const GroupsState&) const = default;
};

struct TrayState {
  Mode mode = Mode::rule;
  int64_t port = 0;
  bool autoLaunch = false;
  bool systemProxy = false;
  bool tunEnable = false;
  bool isStart = false;
  bool suspended = false;  // only while started
  std::vector<Group> groups;
  OrderedMap<std::string> selectedMap;
  bool showTrayTitle = false;
  bool monochromeTrayIcon = false;
  bool safeMode = false;
  std::map<HotAction, HotKeyAction> hotKeys;  // bound, with a modifier, registered
  bool operator==(const TrayState&) const = default;

  // Suspension only counts while the proxy runs.
  static bool suspendedWhile(bool isStart, bool suspended) { return isStart && suspended; }
};

struct TrayTitleState {
  Traffic traffic;
  bool showTrayTitle = false;
  bool operator==(const TrayTitleState&) const = default;
};

struct ProfilesState {
  std::vector<Profile> profiles;
  std::optional<int64_t> currentProfileId;
  bool operator==(const ProfilesState&) const = default;
};

struct ProxyState {
  bool isStart = false;  // started and not suspended
  bool systemProxy = false;
  std::vector<std::string> bassDomain;
  int64_t port = 0;
  bool operator==(const ProxyState&) const = default;
};

struct SystemProxySelectorState {
  bool systemProxy = false;
  std::vector<std::string> bypassDomain;
  bool operator==(const SystemProxySelectorState&) const = default;
};

struct ThemeColorsSelectorState {
  std::optional<int64_t> primaryColor;
  std::vector<int64_t> primaryColors;
  ColorStyle colorStyle = ColorStyle::vivid;
  bool isDefault = false;
  bool operator==(const ThemeColorsSelectorState&) const = default;

  static ThemeColorsSelectorState of(const ThemeProps& theme) {
    ThemeColorsSelectorState s{theme.primaryColor, theme.primaryColors, theme.colorStyle, false};
    s.isDefault = theme.primaryColor == kDefaultPrimaryColor &&
                  theme.primaryColors == defaultPrimaryColors() &&
                  theme.colorStyle == ColorStyle::vivid;
    return s;
  }
};

// A message's button: equal only for the same text and the same callback object.
struct MessageActionState {
  std::string actionText;
  std::shared_ptr<const std::function<void()>> action;
  bool operator==(const MessageActionState&) const = default;
};

struct CommonMessage {
  std::string id;  // a fresh UUID v4 text per message
  std::string text;
  MessageLevel level = MessageLevel::info;
  std::chrono::milliseconds duration{0};
  std::optional<MessageActionState> actionState;
  bool operator==(const CommonMessage&) const = default;
};

// Wraps a computed value so watchers rerun only when its content changes.
template <class T>
struct SelectValue {
  T value;
  bool operator==(const SelectValue&) const = default;
  size_t hash() const { return hashValue(value); }
};

}  // namespace tw
