#include "models/app/app_setting_props.h"

#include <algorithm>
#include <set>

#include "base/decode_salvaging.h"
#include "base/text_ext.h"

namespace tw {

TW_RECORD_CODEC(AppSettingProps);
TW_DEFAULT_RECORD_SPECIAL_MEMBERS(AppSettingProps);
namespace {

std::optional<DashboardWidget> mapWidget(const std::string& name) {
  static const std::vector<std::pair<std::string_view, DashboardWidget>> renames{
      {"outboundModeV2", DashboardWidget::outboundMode},
      {"systemProxyButton", DashboardWidget::networkTakeover},
      {"tunButton", DashboardWidget::networkTakeover},
      {"trafficUsage", DashboardWidget::networkSpeed},
      {"proxyGroups", DashboardWidget::currentNode},
  };
  for (const auto& [old, widget] : renames)
    if (old == name) return widget;
  return Enum<DashboardWidget>::fromWire(name);
}

bool isRetiredWidget(const std::string& name) {
  static const std::set<std::string, std::less<>> retired{
      "runTime",    "overrideDnsButton", "overrideNtpButton", "networkDetection",
      "intranetIp", "memoryInfo",        "connections",       "requests",
      "dnsQueries", "connectionStats",   "vpnButton"};
  return retired.count(name) > 0;
}

void appendUnique(std::vector<DashboardWidget>& out, DashboardWidget w) {
  if (std::find(out.begin(), out.end(), w) == out.end()) out.push_back(w);
}

}  // namespace

const std::vector<Filter>& defaultFilters() {
  static const std::vector<Filter> filters{
      {"Hong Kong", R"((?i)🇭🇰|港|(?<![a-z])hk(?![a-z])|hong\s*kong)"},
      {"Taiwan", R"((?i)🇹🇼|台湾|台灣|台北|新北|彰化|(?<![a-z])tw(?![a-z])|taiwan)"},
      {"Japan", R"((?i)🇯🇵|日本|东京|東京|大阪|埼玉|(?<![a-z])jp(?![a-z])|japan|tokyo|osaka)"},
      {"Singapore", R"((?i)🇸🇬|新加坡|狮城|獅城|(?<![a-z])sg(?![a-z])|singapore)"},
      {"United States",
       R"((?i)🇺🇸|美国|美國|美西|美东|美東|洛杉矶|圣何塞|西雅图|硅谷|纽约|(?<![a-z])usa?(?![a-z])|united\s*states)"},
      {"South Korea", R"((?i)🇰🇷|韩国|韓國|首尔|首爾|(?<![a-z])kr(?![a-z])|korea|seoul)"},
      {"United Kingdom",
       R"((?i)🇬🇧|英国|英國|伦敦|倫敦|(?<![a-z])(uk|gb)(?![a-z])|united\s*kingdom|britain|london)"},
      {"Remaining Traffic", R"((?i)剩余|剩餘|已用|流量\s*[:：]|traffic|remaining)"},
      {"Expiry Date", R"((?i)到期|过期|過期|有效期|expir)"},
      {"Traffic Reset", R"((?i)重置|reset)"},
      {"Website & Notices",
       R"((?i)官网|官網|网址|網址|域名|公告|套餐|客服|群组|群組|频道|頻道|website|telegram|(?<![a-z])tg(?![a-z]))"},
  };
  return filters;
}

const std::vector<std::string>& defaultUserAgents() {
  static const std::vector<std::string> agents{"devod-azovi/v2.4.2", "ClashforWindows/0.19.23"};
  return agents;
}

const std::vector<DashboardWidget>& platformDefaultDashboardWidgets() {
  return defaultDashboardWidgets();
}

std::vector<DashboardWidget> dashboardWidgetsFromJson(const Json* list) {
  if (!list || list->is_null()) return platformDefaultDashboardWidgets();
  if (!list->is_array()) detail::throwTypeError(*list, "a list");
  std::vector<std::optional<std::string>> names;
  for (const auto& item : *list)
    names.push_back(item.is_string() ? std::optional<std::string>(item.get<std::string>())
                                     : std::nullopt);

  const bool current =
      std::any_of(names.begin(), names.end(), [](const auto& n) { return n == "currentOutbound"; });
  std::vector<DashboardWidget> mapped;
  for (const auto& n : names)
    if (n)
      if (auto w = mapWidget(*n)) appendUnique(mapped, *w);
  if (current) return mapped;

  // An older layout: its default set becomes today's default.
  std::set<std::string> set;
  bool allStrings = true;
  for (const auto& n : names) {
    if (!n) {
      allStrings = false;
      continue;
    }
    set.insert(*n == "outboundModeV2" ? "outboundMode" : *n);
  }
  static const std::set<std::string> oldDefault{"networkSpeed", "systemProxyButton", "tunButton",
                                                "outboundMode", "networkDetection",  "trafficUsage",
                                                "intranetIp"};
  if (allStrings && set == oldDefault) return platformDefaultDashboardWidgets();
  if (mapped.empty()) {
    const bool allRetired = std::all_of(names.begin(), names.end(),
                                        [](const auto& n) { return n && isRetiredWidget(*n); });
    if (allRetired) return {DashboardWidget::currentOutbound};
    return platformDefaultDashboardWidgets();
  }
  std::vector<DashboardWidget> out{DashboardWidget::currentOutbound};
  for (auto w : mapped) appendUnique(out, w);
  return out;
}

AppSettingProps AppSettingProps::fromJson(const Json& json) {
  if (!json.is_object()) detail::throwTypeError(json, "a map");
  Json doc = json;
  if (!json.contains("userAgents")) {
    auto it = json.find("customUserAgent");
    if (it != json.end() && it->is_string()) {
      const std::string agent = trimmed(it->get<std::string>());
      const auto& defaults = defaultUserAgents();
      if (!agent.empty() && std::find(defaults.begin(), defaults.end(), agent) == defaults.end()) {
        Json list = Json::array();
        for (const auto& d : defaults) list.push_back(d);
        list.push_back(agent);
        doc["userAgents"] = std::move(list);
      }
    }
  }
  if (!json.contains("sidebarExpanded")) {
    auto it = json.find("showLabel");
    if (it != json.end()) doc["sidebarExpanded"] = *it;
  }
  if (!json.contains("tabAnimation")) {
    auto it = json.find("isAnimateToPage");
    if (it != json.end() && it->is_boolean())
      doc["tabAnimation"] = it->get<bool>() ? "slide" : "fade";
  }
  return readFields<AppSettingProps>(doc);
}

AppSettingProps AppSettingProps::safeFromJson(const Json* json) {
  if (!json || json->is_null()) return AppSettingProps{};
  return decodeSalvaging<AppSettingProps>(
      "app settings", *json, [](const Json& j) { return AppSettingProps::fromJson(j); });
}

}  // namespace tw
