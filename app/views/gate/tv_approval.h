// approveTvWithCode: this signed-in device approves a TV's device-code login, after the user
// confirmed the code; a full slot offers to replace a device.
#pragma once

#include <functional>
#include <string>

#include "views/shared/device_slot_replacement.h"
#include "platform/async/future.h"
#include "platform/state/container.h"

namespace tw::views {

struct TvApprovalUi {
  // Cancel or Confirm, closable by tapping outside; true for Confirm.
  std::function<async::Future<bool>(const QString& title, const QString& text)> confirm;
  DevicePicker picker;
  // The notice of an approved TV, through the caller's toasts.
  std::function<void(const QString& text)> showInfo;
};

// The code is a normalised eight-character code. Not signed in: the signed-out alert only.
async::Future<void> approveTvWithCode(state::Container& container, std::string code,
                                      TvApprovalUi ui);

}  // namespace tw::views
