// RecordingMessenger: the toasts and alerts a view model shows, in order, with their levels.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "providers/global_state.h"
#include "providers/user_messenger.h"

namespace tw::test {

struct RecordingMessenger : UserMessenger {
  std::vector<std::pair<MessageLevel, std::string>> toasts;
  std::vector<std::pair<std::string, std::string>> alerts;  // title, text

  void showErrorNotifier(const std::string& text) override {
    toasts.emplace_back(MessageLevel::error, text);
  }
  void showNotifier(const std::string& text) override {
    toasts.emplace_back(MessageLevel::info, text);
  }
  void showMessage(const std::string& text, MessageLevel level) override {
    toasts.emplace_back(level, text);
  }
  void showAlert(const std::string& title, const std::string& text) override {
    alerts.emplace_back(title, text);
  }
  void showFailures(const std::vector<UpdatingMessage>&) override {}
};

// Installs the messenger as the application's for its life.
struct InstalledMessenger {
  RecordingMessenger messages;
  UserMessenger* previous = globalState().messenger;
  InstalledMessenger() { globalState().messenger = &messages; }
  ~InstalledMessenger() { globalState().messenger = previous; }
};

}  // namespace tw::test
