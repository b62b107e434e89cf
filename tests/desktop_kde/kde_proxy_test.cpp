#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/kde_proxy.h"
#include "desktop/linux_desktop.h"
#include "desktop/system_proxy.h"
#include "desktop/system_proxy_queue.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/process/fake_process_runner.h"

namespace tw::desktop {
namespace {

using process::Argv;
using process::FakeProcessRunner;
using process::ProcessResult;

const ProcessResult kOk{0, "", "", false};
const ProcessResult kMissing{1, "", "", false};

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct TempDir {
  std::filesystem::path path;
  TempDir() {
    path = std::filesystem::temp_directory_path() /
           ("tw-kde-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    std::filesystem::create_directories(path);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  static int& counter() {
    static int n = 0;
    return n;
  }
};

Argv kwrite(const std::string& tool, const std::string& key, const std::string& value) {
  return {tool, "--file", "kioslaverc", "--group", "Proxy Settings", "--key", key, value};
}

TEST(LinuxDesktopChoice, KdeAnywhereInTheListMeansKde) {
  EXPECT_EQ(linuxDesktopFrom("KDE"), LinuxDesktop::kde);
  EXPECT_EQ(linuxDesktopFrom("ubuntu:kde"), LinuxDesktop::kde);
  EXPECT_EQ(linuxDesktopFrom("ubuntu:GNOME"), LinuxDesktop::gnome);
  EXPECT_EQ(linuxDesktopFrom("X-Cinnamon"), LinuxDesktop::gnome);
  EXPECT_EQ(linuxDesktopFrom(""), LinuxDesktop::gnome);
  EXPECT_EQ(linuxDesktopFrom("KDEX"), LinuxDesktop::gnome);
}

class KdeProxyTest : public ::testing::Test {
 protected:
  void tools(bool kwrite6, bool kwrite5, bool dbusSend) {
    runner->answer({"which", "kwriteconfig6"}, kwrite6 ? kOk : kMissing);
    runner->answer({"which", "kwriteconfig5"}, kwrite5 ? kOk : kMissing);
    runner->answer({"which", "dbus-send"}, dbusSend ? kOk : kMissing);
    runner->answer({"which", "gsettings"}, kOk);
  }
  bool run(async::Future<bool> f) {
    scheduler.runUntilIdle();
    return f.value();
  }
  std::vector<Argv> writes() const {
    std::vector<Argv> out;
    for (const Argv& a : runner->argvs())
      if (a[0] != "which") out.push_back(a);
    return out;
  }

  async::VirtualScheduler scheduler;
  std::shared_ptr<FakeProcessRunner> runner = std::make_shared<FakeProcessRunner>();
  TempDir config;
  Proxy proxy{runner, DesktopPlatform::linux, LinuxDesktop::kde, config.path};
};

TEST_F(KdeProxyTest, WritesThroughKwriteconfigThenAsksKioToReread) {
  tools(false, true, true);
  for (const auto& [key, value] : KdeProxyCommands::startEntries(7890, {"localhost", "*.lan"}))
    runner->answer(kwrite("kwriteconfig5", key, value), kOk);
  const Argv reload5{"dbus-send", "--type=signal", "/KIO/Scheduler",
                     "org.kde.KIO.Scheduler.reparseSlaveConfiguration", "string:"};
  const Argv reload6{"dbus-send", "--type=signal", "/KIO/Scheduler",
                     "org.kde.KIO.Scheduler.reparseConfiguration", "string:"};
  runner->answer(reload5, kOk);
  runner->answer(reload6, kMissing);  // an older KIO: that signal fails, which is fine
  ASSERT_TRUE(run(proxy.startProxy(7890, {"localhost", "*.lan"})));
  const std::vector<Argv> expected{kwrite("kwriteconfig5", "httpProxy", "http://127.0.0.1 7890"),
                                   kwrite("kwriteconfig5", "httpsProxy", "http://127.0.0.1 7890"),
                                   kwrite("kwriteconfig5", "ftpProxy", "http://127.0.0.1 7890"),
                                   kwrite("kwriteconfig5", "socksProxy", "socks://127.0.0.1 7890"),
                                   kwrite("kwriteconfig5", "NoProxyFor", "localhost,*.lan"),
                                   kwrite("kwriteconfig5", "ReversedException", "false"),
                                   kwrite("kwriteconfig5", "ProxyType", "1"),
                                   reload5,
                                   reload6};
  EXPECT_EQ(writes(), expected);
  EXPECT_FALSE(std::filesystem::exists(config.path / "kioslaverc"));
}

TEST_F(KdeProxyTest, PrefersKwriteconfig6AndStopsWithProxyTypeNone) {
  tools(true, true, false);
  runner->answer(kwrite("kwriteconfig6", "ProxyType", "0"), kOk);
  ASSERT_TRUE(run(proxy.stopProxy()));
  EXPECT_EQ(writes(), (std::vector<Argv>{kwrite("kwriteconfig6", "ProxyType", "0")}));
}

TEST_F(KdeProxyTest, AFailedWriteReportsFailureAndSkipsTheReload) {
  tools(true, false, true);
  runner->answer(kwrite("kwriteconfig6", "ProxyType", "0"), kMissing);
  EXPECT_FALSE(run(proxy.stopProxy()));
  EXPECT_EQ(writes().size(), 1u);
}

TEST_F(KdeProxyTest, WithoutKwriteconfigTheFileIsEditedInPlace) {
  tools(false, false, false);
  {
    std::ofstream out(config.path / "kioslaverc");
    out << "[Other]\nProxyType=9\n\n[Proxy Settings]\nProxyType=0\nhttpProxy[$e]=old\n"
           "Script=keep\n\n[Tail]\nx=1\n";
  }
  // A bypass entry with a line break cannot smuggle a key into the file.
  ASSERT_TRUE(run(proxy.startProxy(1080, {"a\nProxyType=0"})));
  EXPECT_EQ(readFile(config.path / "kioslaverc"),
            "[Other]\nProxyType=9\n\n[Proxy Settings]\nProxyType=1\n"
            "httpProxy=http://127.0.0.1 1080\nScript=keep\nhttpsProxy=http://127.0.0.1 1080\n"
            "ftpProxy=http://127.0.0.1 1080\nsocksProxy=socks://127.0.0.1 1080\nNoProxyFor=\n"
            "ReversedException=false\n\n[Tail]\nx=1\n");
  ASSERT_TRUE(run(proxy.stopProxy()));
  EXPECT_NE(readFile(config.path / "kioslaverc").find("[Proxy Settings]\nProxyType=0\n"),
            std::string::npos);
  EXPECT_TRUE(writes().empty());
}

TEST_F(KdeProxyTest, AMissingFileGetsTheGroup) {
  tools(false, false, false);
  TempDir fresh;
  Proxy onFresh{runner, DesktopPlatform::linux, LinuxDesktop::kde, fresh.path / "sub"};
  ASSERT_TRUE(run(onFresh.stopProxy()));
  EXPECT_EQ(readFile(fresh.path / "sub" / "kioslaverc"), "[Proxy Settings]\nProxyType=0\n");
}

TEST_F(KdeProxyTest, AProxyLeftOnByACrashIsSwitchedOffAtTheNextStart) {
  tools(false, false, false);
  struct Store final : ProxyAppliedStore {
    bool applied = true;
    bool load() override { return applied; }
    void save(bool a) override { applied = a; }
  };
  auto store = std::make_shared<Store>();
  run(proxy.startProxy(7890, {}));
  // A new run whose first state is the stopped one.
  SystemProxyQueue queue(
      std::make_shared<Proxy>(runner, DesktopPlatform::linux, LinuxDesktop::kde, config.path),
      store);
  queue.apply(ProxyState{});
  scheduler.runUntilIdle();
  EXPECT_FALSE(store->applied);
  EXPECT_NE(readFile(config.path / "kioslaverc").find("ProxyType=0"), std::string::npos);
}

TEST(GnomeDesktop, StillUsesGsettings) {
  async::VirtualScheduler scheduler;
  auto runner = std::make_shared<FakeProcessRunner>();
  runner->answer({"which", "gsettings"}, kOk);
  runner->answer({"gsettings", "set", "org.gnome.system.proxy", "mode", "none"}, kOk);
  Proxy proxy{runner, DesktopPlatform::linux, LinuxDesktop::gnome, "/nonexistent"};
  auto f = proxy.stopProxy();
  scheduler.runUntilIdle();
  EXPECT_TRUE(f.value());
}

}  // namespace
}  // namespace tw::desktop
