// Config: the settings document, every persisted setting of the client in one record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/app/app_setting_props.h"
#include "models/app/dav_props.h"
#include "models/app/hot_key_action.h"
#include "models/app/network_props.h"
#include "models/app/proxies_style_props.h"
#include "models/app/theme_props.h"
#include "models/app/window_props.h"
#include "models/clash/patch_clash_config.h"
#include "record/record.h"

namespace tw {

struct Config {
  std::optional<int64_t> currentProfileId;
  std::vector<HotKeyAction> hotKeyActions;
  AppSettingProps appSettingProps;
  std::optional<DAVProps> davProps;
  NetworkProps networkProps;
  VpnProps vpnProps;
  ThemeProps themeProps;
  ProxiesStyleProps proxiesStyleProps;
  WindowProps windowProps;
  PatchClashConfig patchClashConfig;
  std::vector<std::string> excludeSSIDs;  // Wi-Fi names on which the proxy is suspended

  TW_RECORD_SPECIAL_MEMBERS(Config);
  static constexpr std::string_view recordName = "Config";
  template <class Self = Config>
  static const auto& fields() {
    using C = Self;
    static const auto table = std::make_tuple(
        field("currentProfileId", &C::currentProfileId), field("hotKeyActions", &C::hotKeyActions),
        field("appSettingProps", &C::appSettingProps).readWith([](const Json& j) {
          if (!j.is_object()) detail::throwTypeError(j, "a map");
          return AppSettingProps::safeFromJson(&j);
        }),
        field("davProps", &C::davProps), field("networkProps", &C::networkProps),
        field("vpnProps", &C::vpnProps),
        field("themeProps", &C::themeProps).readWith([](const Json& j) {
          if (!j.is_object()) detail::throwTypeError(j, "a map");
          return ThemeProps::safeFromJson(&j);
        }),
        field("proxiesStyleProps", &C::proxiesStyleProps),
        field("windowGeometry2", &C::windowProps).named("windowProps"),
        field("patchClashConfig", &C::patchClashConfig), field("excludeSSIDs", &C::excludeSSIDs));
    return table;
  }

  // Null: the document of a fresh install (with the default hot keys); a map: fromJson.
  static Config realFromJson(const Json* json);
  // The salvaging reader under "config": damaged values fall back to their defaults.
  static Config fromJson(const Json& json);
  // The strict reader with the rewrites of older layouts; fails at the first damaged value.
  static Config strictFromJson(const Json& json);
  Json toJson() const;
};
TW_EXTERN_RECORD_CODEC(Config);

namespace detail {
// The rewrites of older layouts; each returns the document unchanged when it does not apply.
Json withLegacyRouteMode(const Json& doc);
Json withLegacyTestUrl(const Json& doc);
Config withLegacyOverrideDns(Config config, const Json& raw);
}  // namespace detail

}  // namespace tw
