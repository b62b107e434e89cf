// TrayClient: the App's side of the "tray" channel: sends the described item when it changed,
// keeps the title in step, runs the chosen entry's handler and reports the host's events.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/async/serial_task_scheduler.h"
#include "platform/channels/method_channel.h"
#include "plugins/tray/tray_codec.h"

namespace tw::tray {

// Reads an asset's bytes; none when the asset does not exist (that scale is skipped). Any
// other failure throws and fails the show.
using AssetLoader = std::function<std::optional<channels::Bytes>(const std::string& path)>;

// Files below `root` (the folder the assets were installed to).
AssetLoader fileAssetLoader(std::string root);

// Every operation runs through one serial queue, in call order; a failing step fails only its
// own caller. A show whose signature equals the last accepted one only swaps the handlers.
// UI thread only.
class TrayClient {
 public:
  static constexpr const char* kChannel = "tray";
  using EventListener = std::function<void(TrayEvent)>;

  TrayClient(channels::Messenger& messenger, AssetLoader assets, std::string stableId);
  ~TrayClient();

  async::Future<void> show(TraySpec spec);
  async::Future<void> setTitle(std::string title);
  async::Future<void> openMenu();

  // Listeners are called in order of registration; the id removes one.
  int listen(EventListener listener);
  void unlisten(int id);

  bool shown() const { return shown_; }
  // A panel shows the item right now, as the host last said.
  bool itemShown() const { return itemShown_; }
  const std::string& title() const { return title_; }

 private:
  async::Future<void> showStep(TraySpec spec);
  async::Future<void> titleStep();
  async::Future<void> openStep();
  channels::Value resolveIcon(const TrayIcon& icon) const;
  void publish(TrayEvent event);
  void onMenuItemSelected(const channels::Value& arguments);

  std::unique_ptr<channels::MethodChannel> channel_;
  AssetLoader assets_;
  std::string stableId_;
  async::SerialTaskScheduler queue_;
  std::map<std::int64_t, TrayMenuItem> menuItems_;
  std::optional<std::string> sentSignature_;
  std::string title_;
  std::string requestedTitle_;
  bool shown_ = false;
  bool itemShown_ = false;
  std::map<int, EventListener> listeners_;
  int nextListener_ = 0;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace tw::tray
