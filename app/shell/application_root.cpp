#include "shell/application_root.h"

#include <algorithm>

#include "base/common_print.h"
#include "platform/async/async.h"

namespace tw {

ApplicationRoot::ApplicationRoot(ApplicationRootActions actions, LinkManager& links)
    : life_(std::make_shared<Life>()), links_(links) {
  life_->actions = std::move(actions);
}

ApplicationRoot::~ApplicationRoot() { dispose(); }

async::Future<void> ApplicationRoot::onFirstFrame(bool navigatorBuilt) {
  return runFirstFrame(life_, &links_, navigatorBuilt);
}

async::Future<void> ApplicationRoot::runFirstFrame(std::shared_ptr<Life> life, LinkManager* links,
                                                   bool navigatorBuilt) {
  if (!navigatorBuilt) {
    life->actions.exitProcess(0);
    co_return;
  }
  co_await life->actions.attach();
  if (!life->mounted) co_return;
  armAutoUpdate(life);
  co_await listenToLinks(life, *links);
}

// Both handlers bring the window forward first; an install link only explains itself.
async::Future<void> ApplicationRoot::listenToLinks(const std::shared_ptr<Life>& life,
                                                   LinkManager& links) {
  std::weak_ptr<Life> weak = life;
  return links.initAppLinksListen(
      [weak](const std::string&) {
        if (auto l = weak.lock()) {
          l->actions.showWindow();
          l->actions.showImportLinkUnsupported();
        }
      },
      [weak](const gateway::GatewayLink& link) {
        if (auto l = weak.lock()) {
          l->actions.showWindow();
          l->actions.handleGatewayLink(link);
        }
      });
}

void ApplicationRoot::armAutoUpdate(const std::shared_ptr<Life>& life) {
  std::weak_ptr<Life> weak = life;
  life->autoUpdate = async::Scheduler::require().timer(kAutoUpdateInterval, [weak] {
    if (auto l = weak.lock()) runAutoUpdate(l);
  });
}

// The interval runs from the end of one pass to the start of the next; a pass that fails
// schedules no other.
async::Future<void> ApplicationRoot::runAutoUpdate(std::shared_ptr<Life> life) {
  life->autoUpdate = {};
  co_await life->actions.autoUpdateProfiles();
  co_await life->actions.autoUpdateResources();
  if (life->mounted) armAutoUpdate(life);
}

void ApplicationRoot::handleConnectivityChanged(const desktop::ConnectivityReport& report) {
  commonPrint().log("connectivityChanged " + desktop::connectivityText(report), LogLevel::info);
  const ApplicationRootActions& actions = life_->actions;
  actions.resyncSystemDns();
  actions.updateLocalIp();
  const bool vpn =
      std::find(report.begin(), report.end(), desktop::ConnectionKind::vpn) != report.end();
  // Our own tunnel coming or going is no network change; anything else is.
  if (vpn == previousVpn_) {
    actions.bumpHostEpoch();
    debouncer_.call(
        "clearDnsCache", [clear = actions.clearDnsCacheOnNetworkChange] { clear(); },
        kDnsCacheClearQuiet);
  }
  previousVpn_ = vpn;
}

void ApplicationRoot::dispose() {
  if (!life_->mounted) return;
  life_->mounted = false;
  links_.destroy();
  life_->autoUpdate.cancel();
  life_->autoUpdate = {};
  debouncer_.cancelAll();
}

}  // namespace tw
