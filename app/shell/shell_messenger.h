// ShellMessenger: the state layer's messages as the shell shows them (toasts and alert dialogs).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "enum/view_enums.h"
#include "providers/user_messenger.h"

namespace tw {

class ShellMessenger final : public UserMessenger {
 public:
  using Notify = std::function<void(const std::string& text, MessageLevel level)>;
  using Alert = std::function<void(const std::string& title, const std::string& text)>;

  ShellMessenger(Notify notify, Alert alert)
      : notify_(std::move(notify)), alert_(std::move(alert)) {}

  void showErrorNotifier(const std::string& text) override { notify_(text, MessageLevel::error); }
  void showNotifier(const std::string& text) override { notify_(text, MessageLevel::info); }
  void showMessage(const std::string& text, MessageLevel level) override { notify_(text, level); }
  void showAlert(const std::string& title, const std::string& text) override {
    alert_(title, text);
  }
  // One failure is a toast; several are one alert that lists them in order.
  void showFailures(const std::vector<UpdatingMessage>& failures) override;

 private:
  Notify notify_;
  Alert alert_;
};

}  // namespace tw
