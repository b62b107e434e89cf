// CommonAction: what the tray, the hot keys and the ticker share: traffic polls, mode, start/stop.
#pragma once

#include "actions/action_base.h"

namespace tw {

class CommonAction : public ActionBase {
 public:
  // At most one poll in flight: a tick during a slow poll returns at once.
  async::Future<void> updateTraffic();
  void updateMode();
  void toggleRunning();
  void updateMonochromeTrayIcon();
  void updateSpeedStatistics();
  async::Future<void> autoCheckUpdate();

  bool trafficBusy() const { return trafficBusy_; }

 private:
  async::Future<void> pollTraffic();
  bool trafficBusy_ = false;
};

extern const state::NotifierProvider<CommonAction> commonActionProvider;

}  // namespace tw
