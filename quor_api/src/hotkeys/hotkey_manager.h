// HotKeyManager: the registered hot-key set and the stream of presses posted to the App's sink.
#pragma once

// Presses before the App subscribes are dropped: nothing was asked for yet. The
// backend is X11 key grabs when the library has X11 and a display opens, otherwise a
// backend that refuses every key with the reason.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "hotkey_types.h"

namespace quor::hotkeys {

class HotKeyManager {
 public:
  explicit HotKeyManager(std::unique_ptr<Backend> backend);
  ~HotKeyManager();

  // The process-wide manager with the system backend, made on first use.
  static HotKeyManager& shared();

  // One update at a time; an empty list drops every grab.
  std::vector<Failure> setHotKeys(const std::vector<Spec>& specs);
  // Presses go to `port` from now on; an earlier sink gets the end of its stream.
  void subscribe(std::int64_t port);
  // A press of spec `id`, as a backend reports it (tests inject through here).
  void pressed(std::uint32_t id);

 private:
  std::mutex updateMutex_;  // one update at a time; never held by the backend's thread
  std::mutex stateMutex_;
  std::unique_ptr<Backend> backend_;
  std::optional<std::int64_t> sink_;
  std::vector<std::uint32_t> registered_;
};

// The system backend: the desktop's shortcut portal in a Wayland session, else X11 where it can
// open a display, else one that fails each key.
std::unique_ptr<Backend> makeSystemBackend();

}  // namespace quor::hotkeys
