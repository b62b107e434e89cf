// TrayPlugin: the host side of the "tray" channel: keeps the last item state the library sent
// and reports clicks and chosen entries.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/channels/method_channel.h"
#include "plugins/tray/tray_item.h"

namespace tw::tray {

// "show" answers false for arguments that are no map, when the desktop has no tray, and for an
// icon with no readable bitmap (the item then keeps its icon and title). "setTitle" and
// "openMenu" never create the item. An item may wait for a panel: "onShownChanged" {"shown"}
// tells the library each time a panel starts or stops showing it. Main thread only.
class TrayPlugin {
 public:
  static constexpr const char* kChannel = "tray";

  TrayPlugin(channels::Messenger& messenger, TrayItemFactory factory);
  ~TrayPlugin();

  bool hasItem() const { return item_ != nullptr; }
  bool itemShown() const { return reportedShown_; }

 private:
  channels::Value show(const channels::Value& arguments);
  channels::Value setTitle(const channels::Value& arguments);
  channels::Value openMenu();
  channels::Value hide();
  void reportShown(bool shown);

  std::unique_ptr<channels::MethodChannel> channel_;
  TrayItemFactory factory_;
  std::unique_ptr<TrayItem> item_;
  std::optional<std::vector<HostMenuEntry>> menu_;
  bool reportedShown_ = false;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace tw::tray
