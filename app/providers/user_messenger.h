// UserMessenger: how the state layer shows a message to the user (notifier, alert, failure list).
#pragma once

#include <string>
#include <vector>

#include "enum/view_enums.h"
#include "models/app/ui_records.h"

namespace tw {

// The shell installs the real toasts and dialogs; until then messages go nowhere.
class UserMessenger {
 public:
  virtual ~UserMessenger() = default;
  virtual void showErrorNotifier(const std::string& text) = 0;
  // A plain notice ("GEOIP updated").
  virtual void showNotifier(const std::string& text) = 0;
  virtual void showAlert(const std::string& title, const std::string& text) = 0;
  // A toast of a level; a messenger without levels shows it as a plain or an error notice.
  virtual void showMessage(const std::string& text, MessageLevel level) {
    if (level == MessageLevel::error)
      showErrorNotifier(text);
    else
      showNotifier(text);
  }
  // One entry: an error notifier "label: message"; several: a summary with the details.
  virtual void showFailures(const std::vector<UpdatingMessage>& failures) = 0;
};

}  // namespace tw
