// appLinkSinkProvider: where a page hands a link the client itself answers (an install link typed
// into a field), so it is handled exactly as a link the desktop opened with the client.
#pragma once

#include <functional>
#include <string>

#include "platform/state/provider.h"

namespace tw {

using AppLinkSink = std::function<void(const std::string& uri)>;

// The run's stream of opened links; tests hand in their own.
extern const state::Provider<AppLinkSink> appLinkSinkProvider;

}  // namespace tw
