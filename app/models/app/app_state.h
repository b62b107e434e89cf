// AppState: the start-up seed of the runtime state holders, built once after the settings are read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/fixed_list.h"
#include "enum/profile_enums.h"
#include "enum/view_enums.h"
#include "models/app/external_provider.h"
#include "models/app/group.h"
#include "models/app/log_entry.h"
#include "models/app/tracker_info.h"
#include "models/app/traffic.h"
#include "models/app/view_states.h"

namespace tw {

TW_ENUM(Brightness, light, dark);

struct ViewSize {
  double width = 0;
  double height = 0;
  bool operator==(const ViewSize&) const = default;
};

// An installed application for per-app access control; nothing fills the list on this platform.
struct Package {
  std::string packageName;
  std::string label;
  bool operator==(const Package&) const = default;
};

inline constexpr size_t kRequestsCapacity = 2000;
inline constexpr size_t kLogsCapacity = 5000;
inline constexpr size_t kTrafficsCapacity = 30;

// Each field seeds the holder of the same meaning. The bounded lists compare by identity
// (FixedList), so two separately built seeds are never equal.
struct AppState {
  bool isInit = false;
  PageLabel pageLabel = PageLabel::dashboard;
  std::vector<Package> packages;
  int64_t sortNum = 0;
  ViewSize viewSize;
  double sideWidth = 0;
  DelayMap delayMap;
  std::vector<Group> groups;
  Brightness brightness = Brightness::light;  // the platform's brightness at start
  std::optional<int64_t> runTime;             // none while the proxy is not started
  std::vector<ExternalProvider> providers;
  std::optional<std::string> localIp;
  FixedList<TrackerInfo> requests{kRequestsCapacity};
  int64_t version = 0;  // the operating-system version number read at start
  FixedList<Log> logs{kLogsCapacity};
  FixedList<Traffic> traffics{kTrafficsCapacity};
  Traffic totalTraffic;
  TunAuthorizationState tunAuthorization = TunAuthorizationState::none;
  // The UI's overlay-style identifier; empty means the toolkit's default.
  std::string systemUiOverlayStyle;
  CoreStatus coreStatus = CoreStatus::connecting;
  bool operator==(const AppState&) const = default;
};

}  // namespace tw
