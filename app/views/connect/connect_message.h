// ConnectMessage: one message dialog of the home page's prompts, and the way it is asked.
#pragma once

#include <functional>
#include <string>

#include "platform/async/future.h"

namespace tw::connect {

// Cancel answers false, confirm true; dismissing counts as not confirmed.
struct ConnectMessage {
  std::string title;  // "Tip" unless a prompt names its own
  std::string text;
  std::string confirmText;
  std::string cancelText;
  bool operator==(const ConnectMessage&) const = default;
};

using AskMessage = std::function<async::Future<bool>(ConnectMessage)>;

}  // namespace tw::connect
