// SystemProxyQueue: one serial chain of system-proxy switches, remembering (on disk) that this app
// switched it on.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/system_proxy.h"
#include "models/app/view_states.h"

namespace tw::prefs {
class PreferencesStore;
}

namespace tw::desktop {

// The derived proxy state of the application (isStart, systemProxy, bassDomain, port).
using ProxyState = ::tw::ProxyState;

// Persists "the system proxy points at us", so a run that crashed is cleaned up by the next.
class ProxyAppliedStore {
 public:
  virtual ~ProxyAppliedStore() = default;
  virtual bool load() = 0;
  virtual void save(bool applied) = 0;
};

// The flag under "system_proxy_applied" in the preferences file.
class PreferencesProxyAppliedStore final : public ProxyAppliedStore {
 public:
  static constexpr const char* kKey = "system_proxy_applied";
  explicit PreferencesProxyAppliedStore(std::shared_ptr<prefs::PreferencesStore> store)
      : store_(std::move(store)) {}
  bool load() override;
  void save(bool applied) override;

 private:
  std::shared_ptr<prefs::PreferencesStore> store_;
};

class SystemProxyQueue {
 public:
  // The store may be null (nothing persisted); a stored true makes the first stopped state
  // switch the proxy off.
  SystemProxyQueue(std::shared_ptr<Proxy> proxy,
                   std::shared_ptr<ProxyAppliedStore> store = nullptr);

  // Both return the new tail, which never fails.
  async::Future<void> apply(ProxyState state);
  async::Future<void> close();

  bool applied() const { return applied_; }
  bool closed() const { return closed_; }

 private:
  async::Future<void> enqueue(std::function<async::Future<void>()> step);
  async::Future<void> applyStep(ProxyState state);
  async::Future<void> stopStep();
  void setApplied(bool applied);

  std::shared_ptr<Proxy> proxy_;
  std::shared_ptr<ProxyAppliedStore> store_;
  async::Future<void> tail_;
  bool closed_ = false;
  bool applied_ = false;
};

}  // namespace tw::desktop
