// InitErrorScreenState: what the start-up error screen does: copy the details, clear the data,
// exit.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/async/future.h"

namespace tw {

class AppLocalizations;

class InitErrorScreenState {
 public:
  // What the screen drives; none of it may need the state container, which may be what failed.
  struct Operations {
    std::function<async::Future<void>(const std::string& text)> setClipboard;
    std::function<async::Future<bool>()> confirmClearData;
    std::function<async::Future<void>()> clearData;
    std::function<async::Future<void>()> exit;
    std::function<void(const std::string& text)> showSnackBar;
  };

  InitErrorScreenState(std::string error, std::string stackTrace, Operations operations);
  ~InitErrorScreenState();

  const std::string& error() const { return life_->error; }
  const std::string& stackTrace() const { return life_->stackTrace; }
  bool busy() const { return life_->busy; }
  void setOnBusyChanged(std::function<void(bool)> onChange) {
    life_->onBusyChanged = std::move(onChange);
  }

  async::Future<void> copyDetails();
  async::Future<void> clearData();
  async::Future<void> exit();

  // The current catalog, or the system language's when none has loaded yet.
  static std::shared_ptr<const AppLocalizations> texts();
  static std::string detailsText(const std::string& error, const std::string& stackTrace);

 private:
  struct Life {
    std::string error;
    std::string stackTrace;
    Operations operations;
    bool busy = false;
    bool mounted = true;
    std::function<void(bool)> onBusyChanged;
    void setBusy(bool value);
  };
  static async::Future<void> runClearData(std::shared_ptr<Life> life);
  static async::Future<void> runCopy(std::shared_ptr<Life> life);
  static async::Future<void> runExit(std::shared_ptr<Life> life);

  // Shared with running operations: the screen may go away while one awaits.
  std::shared_ptr<Life> life_;
};

}  // namespace tw
