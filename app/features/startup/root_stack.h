// RootStack: the managers that sit above every page and the root's own reactions, for one run.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/async/future.h"
#include "platform/state/container.h"

class QQuickView;

namespace tw {

class RootStack {
public:
    using SsidReader = std::function<async::Future<std::optional<std::string>>()>;
    // attach: the second half of start-up, run once after the first frame; readSsid: the
    // Wi-Fi SSID client.
    RootStack(state::Container& container, QQuickView& view, std::function<async::Future<void>()> attach,
              SsidReader readSsid);
    ~RootStack();
    RootStack(const RootStack&) = delete;
    RootStack& operator=(const RootStack&) = delete;

    // Starts the managers, then the root's first-frame work.
    void start();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace tw
