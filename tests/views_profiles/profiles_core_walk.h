// The profiles view over the stand-in core, for walks end to end: the core is made on the view
// fixture's virtual scheduler, so the view and the core share one time base, and frames run at
// the wall clock's pace, since the core is a real process. A walk derives from it and adds its
// own ports and stand-ins.
#pragma once

#include <gtest/gtest.h>

#include <QPointF>
#include <QQuickItem>
#include <QSize>
#include <QString>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "../core/core_e2e_fixture.h"
#include "../core/core_handler_over.h"
#include "actions/core_action.h"
#include "actions/proxies_action.h"
#include "actions/proxies_core.h"
#include "core/core_controller.h"
#include "core/desktop/direct_core_launcher.h"
#include "l10n/app_localizations.h"
#include "profiles_bench.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/global_state.h"
#include "providers/setup/core_seams.h"
#include "support/view_fixture.h"

namespace tw::test {

class ProfilesCoreWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    f = std::make_unique<ViewFixture>(windowSize(), [this] { return makeCore(); });
    runningFile = bench.home / "running.json";
    qputenv("TARNWICK_CORE_RUNNING_FILE", QByteArray::fromStdString(runningFile.string()));
    beforeStart();
    auto& c = f->container();
    keep = c.listen(configProvider, [](const Config*, const Config&) {});
    c.notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
      p.mixedPort = 0;
      return p;
    });
    globalState().appliedConfigMd5.reset();
    waitFor(quor::QuorLib::init());
    waitFor(c.notifier(coreActionProvider).startCore());
    ASSERT_EQ(c.read(coreStatusProvider), CoreStatus::connected)
        << ::testing::PrintToString(bench.messenger.notifiers);
  }
  void TearDown() override {
    stopCore();
    f.reset();
    qunsetenv("TARNWICK_CORE_RUNNING_FILE");
  }
  // What a walk adds once the fixture stands, before the core starts.
  virtual void beforeStart() {}
  // The bench's ports beyond the proxies'.
  virtual void extendBench() {}
  virtual void bindPorts(ActionPorts& ports, state::Container& c) { bindProxiesPorts(ports, c); }
  virtual QSize windowSize() const { return {1000, 700}; }
  // Holders a walk puts in the container beside the core's (its stand-ins, a recording editor).
  virtual std::vector<state::Override> walkOverrides() { return {}; }
  // The stand-in core's running configuration as it last wrote it (it rewrites the file on each
  // load or change in place); an empty object before the first.
  nlohmann::json running() const {
    std::ifstream in(runningFile);
    if (!in) return nlohmann::json::object();
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
  }

  // The core goes while the fixture's scheduler, which its client holds, still exists.
  void stopCore() {
    if (f) {
      f->unload();
      if (controller) waitFor(controller->close());
    }
    keep = {};
    controller.reset();
    service.reset();
  }

  // Frames at the wall clock's pace until the condition holds. The cap only stops a broken test
  // from hanging.
  void until(const std::function<bool()>& done, const char* what,
             std::chrono::seconds cap = std::chrono::seconds(30)) {
    if (!f->runAtWallPace(done, cap)) ADD_FAILURE() << "not reached: " << what;
  }
  template <class T>
  void waitFor(const async::Future<T>& future) {
    if (f)
      until([&] { return future.isReady(); }, "a future");
    else
      core::test::spinUntil([&] { return future.isReady(); });
    future.value();
  }
  // Taps the shown menu row with this label.
  void pick(const QString& label) {
    QQuickItem* row = f->menuRow(label);
    ASSERT_TRUE(row) << label.toStdString();
    const QPointF at = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
    f->press(at);
    f->release(at);
    f->advance(std::chrono::milliseconds(700));
  }
  void back() {
    QMetaObject::invokeMethod(f->find("profilesNavigator"), "maybePop");
    f->advance(std::chrono::milliseconds(800));
  }

  ProfilesBench bench;
  std::unique_ptr<core::CoreService> service;
  std::unique_ptr<core::CoreController> controller;
  std::unique_ptr<ViewFixture> f;
  std::filesystem::path runningFile;
  state::Subscription keep;

  // The container's overrides over a new stand-in core; a walk that restarts makes its next
  // fixture with them.
  std::vector<state::Override> makeCore() {
    const std::string socket = (bench.home / "core.sock").string();
    auto direct = std::make_shared<core::DirectCoreLauncher>(core::test::corePath(),
                                                             [](const std::string&) {});
    auto lifecycle = std::make_unique<core::DesktopCoreLifecycle>(
        core::HelperLauncherResolver(direct),
        [socket] { return core::IpcCoreTransport::create(socket); });
    core::CoreRpcClient::Options options;
    options.spillFolder = bench.home / "responses";
    service = std::make_unique<core::CoreService>(std::move(lifecycle), std::move(options),
                                                  [](CoreEvent) {});
    core::CoreController::Paths corePaths;
    corePaths.homeDir = bench.home;
    corePaths.loadAsset = [](const std::string& name) { return "asset " + name; };
    corePaths.profilePath = [this](const std::string& id) {
      return bench.paths->getProfilePath(id);
    };
    controller = std::make_unique<core::CoreController>(*service, std::move(corePaths));
    bench.core = makeControllerFacade(*controller);
    bench.handler = std::make_shared<core::test::HandlerOver>(*controller);
    extendBench();
    std::vector<state::Override> extra = coreSeamOverrides(*controller);
    extra.push_back(proxiesCoreProvider.overrideWithValue(makeControllerProxiesCore(*controller)));
    for (state::Override& o : walkOverrides()) extra.push_back(std::move(o));
    bench.extendPorts = [this](ActionPorts& ports, state::Container& c) { bindPorts(ports, c); };
    return bench.overrides(std::move(extra));
  }
};

}  // namespace tw::test
