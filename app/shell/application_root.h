// ApplicationRoot: what the root view does around its managers: the second half of start-up after
// the first frame, the periodic profile and resource update, incoming links, and connectivity
// changes.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "desktop/connectivity.h"
#include "gateway/login_code.h"
#include "manager/link_manager.h"
#include "platform/async/debouncer.h"
#include "platform/async/future.h"
#include "platform/async/timer.h"

namespace tw {

inline constexpr std::chrono::seconds kAutoUpdateInterval{1200};
inline constexpr std::chrono::milliseconds kDnsCacheClearQuiet{200};

// The operations the root drives; each comes from the action or manager that owns it.
struct ApplicationRootActions {
  std::function<async::Future<void>()> attach;  // the second half of start-up
  std::function<async::Future<void>()> autoUpdateProfiles;
  std::function<async::Future<void>()> autoUpdateResources;
  std::function<void()> showWindow;
  std::function<void()> showImportLinkUnsupported;  // the warning toast
  std::function<void(const gateway::GatewayLink&)> handleGatewayLink;
  std::function<void()> resyncSystemDns;
  std::function<void()> updateLocalIp;
  std::function<void()> bumpHostEpoch;
  std::function<void()> clearDnsCacheOnNetworkChange;
  std::function<void(int code)> exitProcess;
};

class ApplicationRoot {
 public:
  ApplicationRoot(ApplicationRootActions actions, LinkManager& links);
  ~ApplicationRoot();
  ApplicationRoot(const ApplicationRoot&) = delete;
  ApplicationRoot& operator=(const ApplicationRoot&) = delete;

  // Runs once, after the root's first frame; a root whose navigator was not built ends the process.
  async::Future<void> onFirstFrame(bool navigatorBuilt);
  // The connectivity manager's callback.
  void handleConnectivityChanged(const desktop::ConnectivityReport& report);
  // Unsubscribes from links and drops the pending update.
  void dispose();

  bool updatePending() const { return life_->autoUpdate.isActive(); }

 private:
  struct Life {
    ApplicationRootActions actions;
    async::Timer autoUpdate;
    bool mounted = true;
  };
  static void armAutoUpdate(const std::shared_ptr<Life>& life);
  static async::Future<void> runAutoUpdate(std::shared_ptr<Life> life);
  static async::Future<void> listenToLinks(const std::shared_ptr<Life>& life, LinkManager& links);
  static async::Future<void> runFirstFrame(std::shared_ptr<Life> life, LinkManager* links,
                                           bool navigatorBuilt);

  std::shared_ptr<Life> life_;
  LinkManager& links_;
  async::Debouncer<std::string> debouncer_;
  bool previousVpn_ = false;
};

}  // namespace tw
