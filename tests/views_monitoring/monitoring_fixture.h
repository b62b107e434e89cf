// MonitoringFixture: a state container on virtual time with a scripted core for the connection
// calls, a recording messenger and a clipboard, for the monitoring pages' view models.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actions/action_ports.h"
#include "actions/monitoring_core.h"
#include "l10n/app_localizations.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/state/container.h"
#include "providers/app/app_state_seeds.h"
#include "providers/global_state.h"
#include "providers/user_messenger.h"

namespace tw::test {

// Stands in for the core, the user messages and the clipboard so that view models can be tested
// without a running core or real waiting. MonitoringTest puts the scripted core and the clipboard
// port into the container's overrides, and the messenger into the global state. A test sets the
// core's list and failure flags, acts on a view model, runs the scheduler, then checks the
// recorded calls and texts.
struct ScriptedMonitoringCore final : MonitoringCore {
  // Both the answer to reads and the state that closes change: a successful close shortens it, so
  // the next read no longer has that connection.
  std::vector<TrackerInfo> connections;
  bool failReads = false;
  bool clearAnswer = true;
  bool failClear = false;
  bool failClose = false;
  int reads = 0;
  std::vector<std::string> closed;
  int closeAlls = 0;
  async::Future<std::vector<TrackerInfo>> getConnections() override {
    // Counted before the failure check, so failed polls count too.
    ++reads;
    if (failReads)
      return async::makeFailedFuture<std::vector<TrackerInfo>>(
          std::make_exception_ptr(std::runtime_error("core gone")));
    return async::makeReadyFuture(connections);
  }
  async::Future<void> closeConnection(std::string id) override {
    // Recorded even when the close is then refused; a refusal leaves the list as it was.
    closed.push_back(id);
    if (failClose)
      return async::makeFailedFuture<void>(std::make_exception_ptr(std::runtime_error("refused")));
    std::erase_if(connections, [&](const TrackerInfo& t) { return t.id == id; });
    return async::makeReadyFuture();
  }
  async::Future<void> closeConnections() override {
    ++closeAlls;
    if (failClose)
      return async::makeFailedFuture<void>(std::make_exception_ptr(std::runtime_error("refused")));
    connections.clear();
    return async::makeReadyFuture();
  }
  async::Future<bool> clearDnsCache() override {
    // A failed future wins over clearAnswer, which covers the other case: a core that answers, but
    // with false.
    if (failClear)
      return async::makeFailedFuture<bool>(std::make_exception_ptr(std::runtime_error("no core")));
    return async::makeReadyFuture(clearAnswer);
  }
};

struct RecordingMessenger final : UserMessenger {
  std::vector<std::string> notices, errors, alerts;
  void showErrorNotifier(const std::string& t) override { errors.push_back(t); }
  void showNotifier(const std::string& t) override { notices.push_back(t); }
  void showAlert(const std::string& title, const std::string& t) override {
    // Title and text become one string: "Tip" and "Export successful" give "Tip: Export
    // successful".
    alerts.push_back(title + ": " + t);
  }
  void showFailures(const std::vector<UpdatingMessage>&) override {}
};

class MonitoringTest : public ::testing::Test {
 protected:
  MonitoringTest() {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    auto ports = std::make_shared<ActionPorts>();
    ports->desktop.setClipboard = [this](const std::string& t) { clipboard = t; };
    std::vector<state::Override> overrides = buildAppStateOverrides(AppState{});
    overrides.push_back(
        monitoringCoreProvider.overrideWithValue(std::static_pointer_cast<MonitoringCore>(core)));
    overrides.push_back(
        actionPortsProvider.overrideWithValue(std::shared_ptr<const ActionPorts>(ports)));
    container = std::make_unique<state::Container>(std::move(overrides));
    // The global state outlives the test, so the destructor must put this pointer back before the
    // messenger member is destroyed.
    previousMessenger = globalState().messenger;
    globalState().messenger = &messenger;
  }
  ~MonitoringTest() override { globalState().messenger = previousMessenger; }

  // Declared before the container, so it is destroyed after it, as are the core and the messenger.
  async::VirtualScheduler scheduler;
  std::shared_ptr<ScriptedMonitoringCore> core = std::make_shared<ScriptedMonitoringCore>();
  RecordingMessenger messenger;
  UserMessenger* previousMessenger = nullptr;
  std::string clipboard;
  std::unique_ptr<state::Container> container;
};

// The host derives from the id, so "b" gives "b.test", which tests can search or copy.
inline TrackerInfo connection(std::string id, int64_t down, std::string process = "curl",
                              std::vector<std::string> chains = {"DIRECT"}) {
  TrackerInfo t;
  t.id = std::move(id);
  t.download = down;
  t.metadata.process = std::move(process);
  t.metadata.host = t.id + ".test";
  t.metadata.destinationPort = "443";
  t.metadata.network = "tcp";
  t.chains = std::move(chains);
  t.rule = "Match";
  return t;
}

}  // namespace tw::test
