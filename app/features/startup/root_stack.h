// RootStack: the managers that sit above every page and the root's own reactions, for one run.
#pragma once

#include <functional>
#include <memory>

#include "platform/async/future.h"
#include "platform/state/container.h"

class QQuickView;

namespace tw {

class RootStack {
public:
    // attach: the second half of start-up, run once after the first frame.
    RootStack(state::Container& container, QQuickView& view, std::function<async::Future<void>()> attach);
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
