// The actions' test bench: a recording fake core, a recording messenger, ports and a container on
// virtual time.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/app_path.h"
#include "base/common_print.h"
#include "core/core_method_exception.h"
#include "platform/async/promise.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/state/container.h"
#include "actions/action_ports.h"
#include "actions/core_facade.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/core_handler.h"
#include "providers/global_state.h"

namespace tw::test {

// Answers at once unless told to hold a call; every call is recorded by name in order.
class FakeCore : public CoreFacade, public CoreHandler {
 public:
  // Names are added when a method is called, not when its future is read, so this is the order in
  // which the actions made their calls.
  std::vector<std::string> calls;
  // The parameters are kept beside the names, so a test can check what was sent as well as how
  // often.
  std::vector<SetupParams> setups;
  std::vector<UpdateParams> updates;
  // setupConfig answers this text as an ordinary value; it does not turn the call into a failed
  // future.
  std::string setupError;
  bool listenerAnswer = true;
  // While a hold flag is set, the matching call parks a promise in the queue beside it and the
  // test completes that promise later. Clearing the flag changes later calls only; a promise
  // already parked still has to be completed by hand.
  bool holdListeners = false;
  // A deque keeps references to parked promises valid while further calls are appended.
  std::deque<async::Promise<bool>> heldListeners;
  bool holdRestart = false;
  std::deque<async::Promise<CoreLifecycleResult>> heldRestarts;
  bool holdClose = false;
  std::deque<async::Promise<void>> heldCloses;
  bool holdTraffic = false;
  std::deque<async::Promise<Traffic>> heldTraffic;
  // A failure set here comes back as a failed future, not as an exception from the call. Where a
  // call also has a hold flag, the failure is tested first and wins.
  std::exception_ptr startFailure, stopListenerFailure, profileBaseFailure, trafficFailure;
  // init does not set this, so isInit keeps giving the answer the test chose.
  bool initialised = false;
  ProfileBase base;
  std::string basePath = "/profiles/1.yaml";

  // The whole recorded text has to match. After clearEffect(3) ran, counting "clearEffect(3)"
  // gives 1 and counting "clearEffect" gives 0.
  int count(const std::string& name) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
  }

  async::Future<CoreLifecycleResult> start() override {
    calls.push_back("start");
    if (startFailure) return async::makeFailedFuture<CoreLifecycleResult>(startFailure);
    return async::makeReadyFuture(CoreLifecycleResult{});
  }
  async::Future<CoreLifecycleResult> restart() override {
    calls.push_back("restart");
    if (!holdRestart) return async::makeReadyFuture(CoreLifecycleResult{});
    // emplace_back returns the new promise: the caller gets its future, and the promise stays in
    // the queue for the test.
    return heldRestarts.emplace_back().future();
  }
  async::Future<void> close() override {
    calls.push_back("close");
    if (!holdClose) return async::makeReadyFuture();
    return heldCloses.emplace_back().future();
  }
  async::Future<bool> isInit() override { return ready(bool(initialised), "isInit"); }
  async::Future<bool> init(int64_t) override { return ready(true, "init"); }
  async::Future<void> crash() override {
    calls.push_back("crash");
    return async::makeReadyFuture();
  }
  async::Future<bool> clearDnsCache() override { return ready(true, "clearDnsCache"); }
  async::Future<std::pair<ProfileBase, std::string>> getProfileBase(int64_t) override {
    calls.push_back("getProfileBase");
    if (profileBaseFailure)
      return async::makeFailedFuture<std::pair<ProfileBase, std::string>>(profileBaseFailure);
    return async::makeReadyFuture(std::make_pair(base, basePath));
  }
  async::Future<Json> getConfig(int64_t) override { return ready(Json::object(), "getConfig"); }
  // The path is repeated in the answer, so a base with the path a.yaml gives built:a.yaml.
  async::Future<std::string> buildProfile(const SetupBase& b) override {
    return ready("built:" + b.path, "buildProfile");
  }
  async::Future<std::string> setupConfig(const SetupParams& params,
                                         std::function<async::Future<void>()> preload) override {
    // Recorded before preload runs, so a set-up whose preload fails is counted all the same.
    calls.push_back("setupConfig");
    setups.push_back(params);
    // The answer is fixed at the time of the call. Changing setupError while preload is pending
    // affects only later set-ups.
    auto error = setupError;
    if (!preload) return async::makeReadyFuture(error);
    return preload().then([error] { return error; });
  }
  async::Future<std::string> updateConfig(const UpdateParams& params) override {
    updates.push_back(params);
    return ready(std::string(), "updateConfig");
  }
  async::Future<std::string> validateProfile(std::string, std::string) override {
    return ready(std::string(), "validateProfile");
  }
  // The text the next validation answers; empty means valid.
  std::string configVerdict;
  async::Future<std::string> validateConfigWithData(std::string bytes) override {
    // The recorded name carries the size, not the content: five bytes are recorded as
    // validateConfigWithData(5).
    return ready(configVerdict, "validateConfigWithData(" + std::to_string(bytes.size()) + ")");
  }
  async::Future<std::string> clearEffect(int64_t id) override {
    return ready(std::string(), "clearEffect(" + std::to_string(id) + ")");
  }
  // A start has no failure of its own to set; a test can hold it or change listenerAnswer.
  async::Future<bool> startListener() override { return listener("startListener", nullptr); }
  async::Future<bool> stopListener() override {
    return listener("stopListener", stopListenerFailure);
  }
  void resetTraffic() override { calls.push_back("resetTraffic"); }
  async::Future<Traffic> getTraffic(bool) override {
    // Recorded ahead of the failure and hold checks, so reads that fail or wait are counted too.
    calls.push_back("getTraffic");
    if (trafficFailure) return async::makeFailedFuture<Traffic>(trafficFailure);
    if (holdTraffic) return heldTraffic.emplace_back().future();
    return async::makeReadyFuture(Traffic{1, 2});
  }
  async::Future<Traffic> getTotalTraffic(bool) override {
    // Neither trafficFailure nor holdTraffic applies here, so the total can succeed while the
    // current read fails. Its numbers differ from the current read's, which tells the two apart in
    // a check.
    return ready(Traffic{10, 20}, "getTotalTraffic");
  }
  async::Future<std::vector<ExternalProvider>> getExternalProviders() override {
    return ready(std::vector<ExternalProvider>(), "getExternalProviders");
  }

 private:
  template <class T>
  async::Future<T> ready(T value, std::string name) {
    calls.push_back(std::move(name));
    return async::makeReadyFuture(std::move(value));
  }
  // Start and stop share this path and the heldListeners queue, so the front of that queue is the
  // oldest held call of either kind.
  async::Future<bool> listener(const char* name, std::exception_ptr failure) {
    calls.push_back(name);
    if (failure) return async::makeFailedFuture<bool>(failure);
    if (holdListeners) return heldListeners.emplace_back().future();
    return async::makeReadyFuture(bool(listenerAnswer));
  }
};

class RecordingMessenger : public UserMessenger {
 public:
  // Error notices and alerts land in the same list, so a check on its size covers both; an alert's
  // first argument is not kept.
  std::vector<std::string> notifiers;
  std::vector<std::string> infos;  // plain notices
  void showErrorNotifier(const std::string& text) override { notifiers.push_back(text); }
  void showNotifier(const std::string& text) override { infos.push_back(text); }
  void showAlert(const std::string&, const std::string& text) override {
    notifiers.push_back(text);
  }
  // Accepted without a record, so these failures do not show up in notifiers or infos.
  void showFailures(const std::vector<UpdatingMessage>&) override {}
};

// A private data directory, a fake core and default ports; ports may be changed before the
// first action is read.
struct ActionTest : ::testing::Test {
  // Members are destroyed in reverse order, so the scheduler, declared first, outlives the
  // container and the other members below it.
  async::VirtualScheduler scheduler;
  // One object stands behind both the facade and the handler override, so calls made through
  // either interface end up in one ordered list.
  std::shared_ptr<FakeCore> fake = std::make_shared<FakeCore>();
  RecordingMessenger messenger;
  std::vector<std::string> log;
  std::filesystem::path home;
  std::unique_ptr<AppPath> paths;
  // The container gets this same object through a pointer to const: actions cannot change it
  // through that pointer, while the fixture still can.
  std::shared_ptr<ActionPorts> ports = std::make_shared<ActionPorts>();
  // A fixed instant, 480000 hours or 20000 days after the clock's epoch, so results do not depend
  // on the day the tests run.
  std::chrono::system_clock::time_point wallStart{std::chrono::hours(480000)};
  // Null until container or containerWith is called; the global container pointer refers to it
  // without owning it.
  std::unique_ptr<state::Container> c;
  std::vector<Profile> profiles;
  // The settings holders are released when unwatched; the App's preferences saver keeps them.
  std::vector<state::Subscription> keep;
  int groupReloads = 0;
  bool signedIn = true;  // what the connect gate hears from the gateway session

  ActionTest();
  ~ActionTest() override;
  // Creates the container on first use; ports are frozen from then on.
  state::Container& container();
  // A container with extra root overrides (safe mode); call before anything reads it.
  state::Container& containerWith(std::vector<state::Override> extra);
  template <class P>
  auto& action(const P& p) {
    // The reference belongs to the current container. The next containerWith call destroys that
    // container, so take the action again afterwards.
    return container().notifier(p);
  }
  template <class P>
  decltype(auto) read(const P& p) {
    return container().read(p);
  }
  void setPatch(const std::function<void(PatchClashConfig&)>& change);
  Profile addProfile(int64_t id, ProfileType type = ProfileType::file);
  bool logged(const std::string& part) const;
  std::chrono::system_clock::time_point wallNow() const;
};

}  // namespace tw::test
