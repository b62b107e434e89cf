// Starting the real TarnwickCore from folders of every depth, and what the user reads when it
// cannot start.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/unique_id.h"
#include "core/core_controller.h"
#include "core/desktop/direct_core_launcher.h"
#include "core_e2e_fixture.h"
#include "l10n/app_localizations.h"
#include "providers/errors/user_facing_error.h"

namespace tw::core::test {
namespace {

namespace fs = std::filesystem;

class CoreStartE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureBridge();
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) savedRuntime = runtime;
  }
  void TearDown() override {
    if (controller) await(controller->close());
    if (savedRuntime)
      ::setenv("XDG_RUNTIME_DIR", savedRuntime->c_str(), 1);
    else
      ::unsetenv("XDG_RUNTIME_DIR");
  }

  // A controller over the real lifecycle with the core at `program` and the socket at `socket`.
  void make(const std::string& program, const std::string& socket) {
    auto direct = std::make_shared<DirectCoreLauncher>(program, [](const std::string&) {});
    auto lifecycle = std::make_unique<DesktopCoreLifecycle>(
        HelperLauncherResolver(direct), [socket] { return IpcCoreTransport::create(socket); });
    CoreRpcClient::Options options;
    options.spillFolder = scratch.path() / "responses";
    service =
        std::make_unique<CoreService>(std::move(lifecycle), std::move(options), [](CoreEvent) {});
    CoreController::Paths paths;
    paths.homeDir = scratch.path();
    paths.loadAsset = [](const std::string& name) { return "asset " + name; };
    paths.profilePath = [this](const std::string& id) { return scratch.path() / (id + ".yaml"); };
    controller = std::make_unique<CoreController>(*service, std::move(paths));
  }
  // What the user reads for the start's failure, in Korean; empty when it started.
  std::string startFailureText() {
    auto started = controller->start();
    spinUntil([&] { return started.isReady(); });
    try {
      started.value();
    } catch (...) {
      const auto l10n = l10n::loadAppLocalizations(l10n::Locale{"ko", "", ""});
      return userFacingErrorMessage(std::current_exception(), *l10n);
    }
    return {};
  }

  ScratchFolder scratch;
  std::optional<std::string> savedRuntime;
  std::unique_ptr<CoreService> service;
  std::unique_ptr<CoreController> controller;
};

// 78 bytes leave room for the socket's name but not for the name the binder stages it under.
TEST_F(CoreStartE2e, DataFoldersUpTo120BytesDeepStartTheCore) {
  ::unsetenv("XDG_RUNTIME_DIR");
  for (const size_t depth : {size_t{78}, size_t{100}, size_t{120}}) {
    SCOPED_TRACE(depth);
    const fs::path data =
        scratch.path() / std::to_string(depth) /
        std::string(depth - scratch.path().string().size() - std::to_string(depth).size() - 2, 'd');
    ASSERT_EQ(data.string().size(), depth);
    fs::create_directories(data);
    const fs::path folder = coreSocketFolder(data);
    make(corePath(), socketPathFor(folder, 4242));
    EXPECT_EQ(startFailureText(), "");
    EXPECT_TRUE(await(controller->init(6)));
    await(controller->close());
    controller.reset();
    service.reset();
    // A fresh folder made for the socket goes with the core.
    if (folder != data) EXPECT_FALSE(fs::exists(folder)) << folder;
  }
}

TEST_F(CoreStartE2e, ACoreThatCannotStartSaysWhyInTheUsersLanguage) {
  const auto ko = l10n::loadAppLocalizations(l10n::Locale{"ko", "", ""});
  struct Case {
    const char* what;
    std::string program;
    std::string socket;
    QString expected;
  };
  const std::string tooLong = (scratch.path() / std::string(100, 's')).string() + ".sock";
  const std::string fine = (scratch.path() / "core.sock").string();
  const Case cases[] = {
      {"a socket path too long", corePath(), tooLong, ko->coreStartSocketFailed()},
      {"no core program", (scratch.path() / "no-such-core").string(), fine,
       ko->coreStartLaunchFailed()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make(c.program, c.socket);
    EXPECT_EQ(QString::fromStdString(startFailureText()), c.expected);
    await(controller->close());
    controller.reset();
  }
}

}  // namespace
}  // namespace tw::core::test
