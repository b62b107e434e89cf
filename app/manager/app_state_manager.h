// AppStateManager: application-wide reactions to state changes and to the application's lifecycle.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/state/container.h"

namespace tw {

enum class AppLifecycle { resumed, inactive, hidden, paused, detached };

class AppStateManager {
 public:
  // What it drives; each comes from the action or service that owns it, and each is required.
  struct Deps {
    state::Container* container = nullptr;
    std::function<void()> savePreferences;           // the debounced settings save
    std::function<void()> updateGroups;              // the debounced group reload
    std::function<void()> syncSuspend;               // suspend followed by the set-up
    std::function<void(bool wanted)> syncSystemDns;  // the system-DNS coordinator's sync
    std::function<void()> updateBrightness;
    std::function<void()> onResumed;  // what else refreshes when the client comes back
    std::function<void(std::function<void()>)> runSoon;  // before the next event
    // Fetches icons ahead of their first showing (group icons, icon-set covers).
    std::function<void(std::vector<std::string> icons)> precacheIcons;
  };

  explicit AppStateManager(Deps deps);
  ~AppStateManager() { stop(); }
  AppStateManager(const AppStateManager&) = delete;
  AppStateManager& operator=(const AppStateManager&) = delete;

  // `current`: the lifecycle state right now, if the host knows one.
  void start(std::optional<AppLifecycle> current);
  void stop();

  void didChangeAppLifecycleState(AppLifecycle state);
  void didChangePlatformBrightness();

  // Visible while resumed, inactive, or with no state known.
  static bool visibleFor(std::optional<AppLifecycle> state);

 private:
  void updateVisible(std::optional<AppLifecycle> state);
  // Hands `icons` on when they differ from what `last` handed on before.
  void precache(std::vector<std::string>& last, std::vector<std::string> icons);

  Deps deps_;
  std::vector<state::Subscription> subscriptions_;
  std::shared_ptr<bool> alive_;
  std::vector<std::string> groupIcons_, coverIcons_;
};

}  // namespace tw
