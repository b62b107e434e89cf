// AppSettingProps: the application's behaviour settings, with Filter and the dashboard panel
// reader.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "enum/enum.h"
#include "record/record.h"

namespace tw {

// A named regular expression for proxy names.
struct Filter {
  std::string label;
  std::string regex;

  bool operator==(const Filter&) const = default;
  static constexpr std::string_view recordName = "Filter";
  // As a template, its body is instantiated on first use, when the class is complete and
  // &Self::label can be resolved.
  template <class Self = Filter>
  static const auto& fields() {
    // Built on the first call and shared by later ones; C++ guarantees a single initialisation
    // even when threads race to it. Both entries are marked required, unlike those of
    // AppSettingProps.
    static const auto table = std::make_tuple(field("label", &Self::label).required(),
                                              field("regex", &Self::regex).required());
    return table;
  }
};

// Both lists come back by const reference, and the AppSettingProps initialisers copy them, so
// editing one record's filters or userAgents leaves the shared defaults as they were.
const std::vector<Filter>& defaultFilters();
const std::vector<std::string>& defaultUserAgents();
// The dashboard's default panels; the last two are swapped against declaration order.
const std::vector<DashboardWidget>& platformDefaultDashboardWidgets();
// Maps stored panel names (also those of older layouts) to panels; null gives the default.
std::vector<DashboardWidget> dashboardWidgetsFromJson(const Json* list);

// A default-constructed record holds the initialisers below. A new setting needs a member here and
// an entry in fields() further down; with the member alone, readers and writers that go by the
// table pass it over.
struct AppSettingProps {
  // No value is distinct from an empty text here: it means that no locale is set.
  std::optional<std::string> locale;
  std::vector<DashboardWidget> dashboardWidgets = platformDefaultDashboardWidgets();
  bool onlyStatisticsProxy = false;
  bool showNotificationStopAction = true;
  bool autoLaunch = false;
  bool silentLaunch = false;
  bool autoRun = false;
  bool openLogs = false;
  bool closeConnections = true;
  // The default is also the largest of the options listed in fields() (500, 1000, 2000, 5000,
  // 8000). Change the two together, or the default is no longer among the choices.
  int64_t delayTestTimeout = 8000;  // milliseconds
  TabAnimation tabAnimation = TabAnimation::fade;
  bool floatingNavigationBar = true;
  bool autoCheckUpdate = true;
  bool sidebarExpanded = true;
  int64_t acceptedDisclaimerVersion = 0;
  bool minimizeOnExit = true;
  bool hidden = false;
  bool developerMode = false;
  RestoreStrategy restoreStrategy = RestoreStrategy::compatible;
  bool showTrayTitle = true;
  bool monochromeTrayIcon = true;
  bool checkCertificate = true;
  std::vector<std::string> userAgents = defaultUserAgents();
  std::vector<Filter> filters = defaultFilters();
  bool hideIp = false;
  int64_t lineColumns = 0;  // 0: the lines view chooses from its width
  bool editorLineWrap = false;
  EditorFontSize editorFontSize = EditorFontSize::standard;
  std::vector<std::string> serviceOrder;
  std::vector<std::string> disabledServices;
  OrderedMap<OrderedMap<double>> tableColumnWidths;  // table, column, width

  TW_RECORD_SPECIAL_MEMBERS(AppSettingProps);

  static constexpr std::string_view recordName = "AppSettingProps";
  // The return type is deduced, so code that calls this must also see the definition below the
  // class; the declaration alone does not tell the compiler the tuple's type.
  template <class Self = AppSettingProps>
  static const auto& fields();

  // The field reader with the rewrites of older keys; throws on damage.
  static AppSettingProps fromJson(const Json& json);
  // Null gives the default record; a map is salvaged under "app settings". Never fails on a map.
  static AppSettingProps safeFromJson(const Json* json);
};

template <class Self>
inline const auto& AppSettingProps::fields() {
  using A = Self;
  using setting::Choice, setting::Toggle;
  // Stored keys and setting names are separate: openLogs is stored under its own name but has the
  // Toggle "logcat", and closeConnections has the Toggle "autoCloseConnections". Renaming a stored
  // key cuts off values saved under the old one unless a reader rewrites it. The dashboardWidgets
  // entry reads through dashboardWidgetsFromJson, because a plain list reader would miss the
  // mapping of older panel names. Entries without setting() carry no Toggle or Choice.
  static const auto table = std::make_tuple(
      field("locale", &A::locale),
      field("dashboardWidgets", &A::dashboardWidgets).readWith([](const Json& j) {
        return dashboardWidgetsFromJson(&j);
      }),
      field("onlyStatisticsProxy", &A::onlyStatisticsProxy).setting(Toggle{"onlyStatisticsProxy"}),
      field("showNotificationStopAction", &A::showNotificationStopAction),
      field("autoLaunch", &A::autoLaunch).setting(Toggle{"autoLaunch"}),
      field("silentLaunch", &A::silentLaunch).setting(Toggle{"silentLaunch"}),
      field("autoRun", &A::autoRun).setting(Toggle{"autoRun"}),
      field("openLogs", &A::openLogs).setting(Toggle{"logcat"}),
      field("closeConnections", &A::closeConnections).setting(Toggle{"autoCloseConnections"}),
      field("delayTestTimeout", &A::delayTestTimeout)
          .setting(Choice{.label = "delayTestTimeout",
                          .options = {500, 1000, 2000, 5000, 8000},
                          .optionFormat = "{} ms"}),
      field("tabAnimation", &A::tabAnimation),
      field("floatingNavigationBar", &A::floatingNavigationBar),
      field("autoCheckUpdate", &A::autoCheckUpdate), field("sidebarExpanded", &A::sidebarExpanded),
      field("acceptedDisclaimerVersion", &A::acceptedDisclaimerVersion),
      field("minimizeOnExit", &A::minimizeOnExit).setting(Toggle{"minimizeOnExit"}),
      field("hidden", &A::hidden),
      field("developerMode", &A::developerMode).setting(Toggle{"developerMode"}),
      field("restoreStrategy", &A::restoreStrategy), field("showTrayTitle", &A::showTrayTitle),
      field("monochromeTrayIcon", &A::monochromeTrayIcon),
      field("checkCertificate", &A::checkCertificate).setting(Toggle{"checkCertificate"}),
      field("userAgents", &A::userAgents), field("filters", &A::filters),
      field("hideIp", &A::hideIp), field("lineColumns", &A::lineColumns),
      field("editorLineWrap", &A::editorLineWrap), field("editorFontSize", &A::editorFontSize),
      field("serviceOrder", &A::serviceOrder), field("disabledServices", &A::disabledServices),
      field("tableColumnWidths", &A::tableColumnWidths));
  return table;
}
TW_EXTERN_RECORD_CODEC(AppSettingProps);

}  // namespace tw
