#include "shell/shell_messenger.h"

#include "providers/global_state.h"

namespace tw {

void ShellMessenger::showFailures(const std::vector<UpdatingMessage>& failures) {
  if (failures.empty()) return;
  if (failures.size() == 1) {
    notify_(failures.front().label + ": " + failures.front().message, MessageLevel::error);
    return;
  }
  std::string details;
  for (const UpdatingMessage& failure : failures) {
    if (!details.empty()) details += '\n';
    details += failure.label + ": " + failure.message;
  }
  alert_(globalState().tipTitle, details);
}

}  // namespace tw
