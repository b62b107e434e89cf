// Posting replies and stream events to the App's ports.
#pragma once

#include <cstdint>
#include <vector>

namespace quor::bridge {

// False when the App has not stored its post function or the port refused the message.
bool postToPort(std::int64_t port, const std::vector<std::uint8_t>& message);

}  // namespace quor::bridge
