// Connect, carry check and disconnect against the real TarnwickCore: the pre-check races the
// lines through the core, the carry check probes the automatic group and fetches the test URL
// through the core's real mixed port, and the press after it stops the listeners.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "../core/core_e2e_fixture.h"
#include "../core/core_handler_over.h"
#include "../core_standin_methods/http_origin.h"
#include "base/app_path.h"
#include "base/installed.h"
#include "database/database.h"
#include "core/core_controller.h"
#include "core/desktop/direct_core_launcher.h"
#include "l10n/app_localizations.h"
#include "actions/core_action.h"
#include "actions/proxies_action.h"
#include "actions/setup_action.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/core_handler.h"
#include "providers/global_state.h"
#include "providers/setup/core_inputs.h"
#include "views/connect/connect_flow.h"

namespace tw::core::test {
namespace {

// A loopback port nobody listens on right now.
int freePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The address is zeroed, so the port is 0 and bind lets the system choose a free one;
  // getsockname then reads back which one it was.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("no free loopback port");
  ::close(fd);
  return ntohs(address.sin_port);
}

// Another proxy program on a loopback port: it answers every request itself with 204, as a
// second proxy client forwarding the check would.
class OtherProgram {
 public:
  // The socket is listening before the constructor returns, so a client may connect at once. The
  // thread starts last, so a failed bind throws with no thread left to join.
  explicit OtherProgram(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Allows binding a port that was in use a moment ago and still has old connections winding
    // down.
    const int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd_, 16) != 0)
      throw std::runtime_error("cannot take the port");
    // Serves one client at a time until accept fails, which is how the destructor ends the loop.
    thread_ = std::thread([this] {
      for (;;) {
        const int client = ::accept(fd_, nullptr, nullptr);
        if (client < 0) return;
        char buffer[4096];
        // A connection that sends nothing is not counted. The count goes up before the reply is
        // sent, so a client that has the reply in hand will find itself counted.
        if (::recv(client, buffer, sizeof buffer, 0) > 0) {
          ++answered;
          // The array ends in a NUL that is not part of the reply, hence the size less one.
          // MSG_NOSIGNAL keeps a client that has already hung up from killing the process with
          // SIGPIPE.
          const char reply[] = "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n";
          ::send(client, reply, sizeof reply - 1, MSG_NOSIGNAL);
        }
        ::close(client);
      }
    });
  }
  ~OtherProgram() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    // The shutdown above wakes the thread out of its blocking accept; without that this join could
    // wait forever.
    thread_.join();
  }
  // Written by the accept thread and read by the test's thread.
  std::atomic<int> answered{0};

 private:
  int fd_ = -1;
  std::thread thread_;
};

// Errors, notices and alerts go into one list in the order they were shown, so a test can compare
// everything the user was told at once. An alert's title is dropped.
struct Shown : UserMessenger {
  std::vector<std::string> texts;
  void showErrorNotifier(const std::string& text) override { texts.push_back(text); }
  void showNotifier(const std::string& text) override { texts.push_back(text); }
  void showAlert(const std::string&, const std::string& text) override { texts.push_back(text); }
  void showFailures(const std::vector<UpdatingMessage>&) override {}
};

class ConnectE2e : public ::testing::Test {
 protected:
  // The order matters: the environment and the ports come first, then the container over them,
  // then the core's start, and only then the profile, which needs a connected core. Groups are
  // loaded last because the tests read their line target from them.
  void SetUp() override {
    ensureBridge();
    l10n::loadAppLocalizations(l10n::Locale{"en", "", ""});
    ::setenv("TARNWICK_CORE_PORT_FILE", (scratch.path() / "port").c_str(), 1);
    const std::string socket = (scratch.path() / "core.sock").string();
    auto direct = std::make_shared<DirectCoreLauncher>(corePath(), [](const std::string&) {});
    // The socket path is captured by value because the transport may be made after this local is
    // gone.
    auto lifecycle = std::make_unique<DesktopCoreLifecycle>(
        HelperLauncherResolver(direct), [socket] { return IpcCoreTransport::create(socket); });
    CoreRpcClient::Options options;
    options.spillFolder = scratch.path() / "responses";
    service =
        std::make_unique<CoreService>(std::move(lifecycle), std::move(options), [](CoreEvent) {});
    // All of the app's folders lie in the scratch folder, which keeps profiles and the database
    // apart from those of a real installation.
    paths = std::make_unique<AppPath>(scratch.path(), scratch.path(), scratch.path() / "tmp");
    // The run's database, as the Application installs it.
    database = std::make_unique<db::Database>([this] { return paths->databasePath().string(); });
    installedDatabase = std::make_unique<Installed<db::Database>>(*database);
    CoreController::Paths corePaths;
    corePaths.homeDir = scratch.path();
    corePaths.loadAsset = [](const std::string& name) { return "asset " + name; };
    corePaths.profilePath = [this](const std::string& id) { return paths->getProfilePath(id); };
    controller = std::make_unique<CoreController>(*service, std::move(corePaths));

    ports->paths = paths.get();
    // Reads the fixture's list at each call, so a profile added after this point is seen too.
    ports->data.profiles = [this] { return profiles; };
    ports->data.setupState = [](std::optional<int64_t> id) {
      SetupState s;
      s.profileId = id;
      return async::makeReadyFuture(s);
    };
    ports->data.appProxiesPayload = [](const SetupState&) { return Json::array(); };
    ports->data.gatewayFetchFor = [](const Profile&) { return ProfileFetch(); };
    // Replaces the stored profile with the same id; an unknown id changes nothing.
    ports->data.putProfile = [this](Profile p) {
      for (auto& stored : profiles)
        if (stored.id == p.id) stored = p;
      return async::makeReadyFuture();
    };
    ports->neighbours.cancelDelayTests = [] {};
    ports->desktop.saveConfig = [](const Config&) { return async::makeReadyFuture(); };
    ports->desktop.bootGuardExit = [] { return async::makeReadyFuture(); };
    ports->desktop.closeDatabase = [] { return async::makeReadyFuture(); };
    ports->data.signedIn = [] { return async::makeReadyFuture(true); };
    // A read-only view of the same object, not a copy: what bindProxiesPorts fills in below, once
    // the container exists, also reaches the ports handed to the container here.
    std::shared_ptr<const ActionPorts> frozen = ports;
    std::shared_ptr<CoreHandler> handler = std::make_shared<HandlerOver>(*controller);
    container = std::make_unique<state::Container>(std::vector<state::Override>{
        coreFacadeProvider.overrideWithValue(makeControllerFacade(*controller)),
        coreHandlerProvider.overrideWithValue(handler),
        proxiesCoreProvider.overrideWithValue(makeControllerProxiesCore(*controller)),
        actionPortsProvider.overrideWithValue(frozen)});
    bindProxiesPorts(*ports, *container);
    keep = container->listen(configProvider, [](const Config*, const Config&) {});
    mixedPort = freePort();
    container->notifier(patchClashConfigProvider).update([this](PatchClashConfig p) {
      // This port wins over the 7890 written in the profile, so the tests talk to the core on
      // mixedPort. With the tunnel off, the mixed port is the way in.
      p.mixedPort = mixedPort;
      p.tun.enable = false;
      return p;
    });
    // Global state outlives a test: the pointer has to follow the new container, and a checksum
    // left by the test before must not pass for the config of this fresh core.
    globalState().container = container.get();
    globalState().appliedConfigMd5.reset();
    await(container->notifier(coreActionProvider).startCore());
    ASSERT_EQ(container->read(coreStatusProvider), CoreStatus::connected);

    // One path for each kind of answer the local check has to judge: plain success, a missing page
    // and a redirect.
    origin.route("/generate_204", HttpOrigin::answer(204, ""));
    origin.route("/missing", HttpOrigin::answer(404, "no"));
    origin.route("/moved", HttpOrigin::answer(302, "", "Location: /generate_204\r\n"));
    // The origin's port differs from run to run, so its address is written into the profile here,
    // and the file must be on disk before applyProfile.
    addProfile(1, profileYaml(origin.url("/generate_204")));
    container->notifier(currentProfileIdProvider).setValue(1);
    ApplyOptions apply;
    ASSERT_TRUE(await(container->notifier(setupActionProvider).applyProfile(apply)));
    container->notifier(initProvider).setValue(true);
    await(container->notifier(proxiesActionProvider).updateGroups());
    ASSERT_FALSE(container->read(groupsProvider).empty());
  }
  void TearDown() override {
    // The flow holds on to the container and goes first. The core is closed while the container
    // still exists, the subscription ends before its container, and the global pointer is cleared
    // so that it doesn't dangle.
    flow.reset();
    await(controller->close());
    keep = {};
    container.reset();
    globalState().container = nullptr;
    ::unsetenv("TARNWICK_CORE_PORT_FILE");
  }

  // Line A leads out directly and Line B rejects everything, so one line works and one is dead
  // without any real proxy. By default a request goes from MATCH to Manual, to its first entry
  // Automatic, which tests its lines and takes Line A, and on to the origin.
  static std::string profileYaml(const std::string& testUrl) {
    return "mixed-port: 7890\nmode: rule\nproxy-groups:\n"
           "  - {name: Manual, type: select, proxies: [Automatic, Line A, Line B]}\n"
           "  - {name: Automatic, type: url-test, url: '" +
           testUrl +
           "', proxies: [Line A, Line B]}\n"
           "  - {name: Line A, type: select, proxies: [DIRECT]}\n"
           "  - {name: Line B, type: select, proxies: [REJECT]}\n"
           "rules:\n  - MATCH,Manual\n";
  }
  void addProfile(int64_t id, const std::string& yaml) {
    Profile p;
    p.id = id;
    p.type = ProfileType::url;
    profiles.push_back(p);
    const auto file = paths->getProfilePath(std::to_string(id));
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed by the end of this statement.
    std::ofstream(file) << yaml;
  }
  // The app's own ports with only the two dialogs replaced: a question is answered with no, a
  // notice is acknowledged at once, and both leave their title in prompts. An empty prompts
  // therefore means that the user was not bothered.
  connect::ConnectPorts livePorts() {
    return connect::ConnectPorts::live(
        *container,
        [this](connect::ConnectMessage m) {
          prompts.push_back(m.title);
          return async::makeReadyFuture(false);
        },
        [this](std::string title, std::string) {
          prompts.push_back(title);
          return async::makeReadyFuture();
        });
  }
  bool running() { return container->read(isStartProvider); }

  // Declared first and so destroyed last, after everything that keeps files in it.
  ScratchFolder scratch;
  HttpOrigin origin;
  std::unique_ptr<CoreService> service;
  std::unique_ptr<AppPath> paths;
  std::unique_ptr<db::Database> database;
  // Has to come after the database it refers to, so that it is taken down before it.
  std::unique_ptr<Installed<db::Database>> installedDatabase;
  std::unique_ptr<CoreController> controller;
  std::shared_ptr<ActionPorts> ports = std::make_shared<ActionPorts>();
  std::vector<Profile> profiles;
  std::unique_ptr<state::Container> container;
  state::Subscription keep;
  int mixedPort = 0;
  std::unique_ptr<connect::ConnectFlow> flow;
  std::vector<std::string> prompts;
};

TEST_F(ConnectE2e, ConnectCarryCheckAndDisconnectRunThroughTheCore) {
  const auto target = connect::lineTargetOf(*container);
  ASSERT_TRUE(target);
  EXPECT_EQ(target->autoGroup, "Automatic");
  EXPECT_EQ(target->lines, (std::vector<std::string>{"Line A", "Line B"}));
  EXPECT_EQ(target->testUrl, origin.url("/generate_204"));

  // Wrapped so that the test sees where the carry check got to.
  connect::ConnectPorts ports = livePorts();
  int localChecks = 0;
  bool localAnswer = false;
  // The live check is kept aside before the port is replaced; calling through ports inside the
  // wrapper would lead back to the wrapper itself.
  auto local = ports.localProxyCarries;
  ports.localProxyCarries = [&, local](int port, std::string url) {
    ++localChecks;
    EXPECT_EQ(port, mixedPort);
    return local(port, std::move(url)).then([&](const bool& ok) {
      localAnswer = ok;
      return ok;
    });
  };
  flow = std::make_unique<connect::ConnectFlow>(*container, std::move(ports), [] {});
  auto attempt = flow->connect(true);
  // Read before waiting: the search for a line has begun by the time connect returns.
  EXPECT_EQ(flow->step(), connect::ConnectStep::finding);
  await(attempt);
  EXPECT_TRUE(prompts.empty());
  EXPECT_TRUE(running());
  // The wrapper ran once and was told yes, so the connected state below rests on a real fetch and
  // not on a skipped check.
  EXPECT_EQ(localChecks, 1);
  EXPECT_TRUE(localAnswer);
  EXPECT_EQ(flow->displayed(), connect::ConnectState::connected);
  // The local check reached the origin through the mixed port.
  const auto seen = origin.requests();
  // The race reaches the origin through Line A, the probe of the automatic group does so again,
  // and the local check makes three. Line B rejects and adds nothing. It is a lower bound because
  // the core may test its group at other times as well.
  EXPECT_GE(std::count_if(
                seen.begin(), seen.end(),
                [](const std::string& r) { return r.find("/generate_204") != std::string::npos; }),
            3);

  await(flow->toggle());
  EXPECT_FALSE(running());
  EXPECT_EQ(flow->displayed(), connect::ConnectState::disconnected);
}

// A redirect is proof enough that traffic gets through, while a 404 is not. An address that can't
// be parsed and a port with no listener both give false, not an exception.
TEST_F(ConnectE2e, TheLocalPortCheckCountsRedirectsButNotMissingPagesOrSilence) {
  await(container->notifier(setupActionProvider).setRunning(true, false));
  ASSERT_TRUE(running());
  EXPECT_TRUE(await(connect::localProxyCarries(mixedPort, origin.url("/generate_204"))));
  EXPECT_TRUE(await(connect::localProxyCarries(mixedPort, origin.url("/moved"))));
  EXPECT_FALSE(await(connect::localProxyCarries(mixedPort, origin.url("/missing"))));
  EXPECT_FALSE(await(connect::localProxyCarries(mixedPort, "not a url")));
  await(container->notifier(setupActionProvider).setRunning(false, false));
  // Nothing listens on the port once the listeners stopped.
  EXPECT_FALSE(await(connect::localProxyCarries(mixedPort, origin.url("/generate_204"))));
}

TEST_F(ConnectE2e, ADeadChosenLineIsToldApartFromADeadNetwork) {
  // The picker group names no URL of its own: the patch's test URL stands in, as in the app.
  container->notifier(patchClashConfigProvider).update([this](PatchClashConfig p) {
    p.testUrl = origin.url("/generate_204");
    return p;
  });
  container->notifier(proxiesActionProvider).changeProxyDebounce("Manual", "Line B");
  // The selection is recorded at once; the core follows debounced, which the check does not need.
  connect::ConnectPorts ports = livePorts();
  std::vector<connect::ConnectMessage> asked;
  // Takes the place of the fixture's dialog to keep the whole message, and answers no, so the
  // connect ends there.
  ports.ask = [&](connect::ConnectMessage m) {
    asked.push_back(m);
    return async::makeReadyFuture(false);
  };
  // Labels equal the raw names, which makes the title below predictable.
  ports.lineLabel = [](const std::string& name) { return name; };
  flow = std::make_unique<connect::ConnectFlow>(*container, std::move(ports), [] {});
  std::optional<connect::LineTarget> target;
  // The chosen line shows up in the target only after the providers have caught up, so the test
  // waits for it and doesn't read it once.
  spinUntil([&] {
    target = connect::lineTargetOf(*container);
    return target && target->line;
  });
  ASSERT_EQ(target->line, "Line B");
  await(flow->connect(true));
  // Line B rejects while Line A still reaches the origin, so the network is evidently alive and
  // the question names the line. The answer no leaves the proxy stopped.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, "Line B isn't responding");
  EXPECT_FALSE(running());
}

TEST_F(ConnectE2e, AMixedPortHeldByAnotherProgramFailsTheConnectPlainly) {
  Shown shown;
  UserMessenger* previous = globalState().messenger;
  globalState().messenger = &shown;
  // The core lets the port go; another program takes it before the user connects.
  await(container->notifier(setupActionProvider).setRunning(false, false));
  ASSERT_FALSE(running());
  // Taking the port throws if the core still holds it, so getting past this line also shows that
  // the core let it go.
  OtherProgram other(mixedPort);
  std::vector<connect::ConnectState> seen;
  // The callback may run while the flow is still being built, before the pointer is set, hence the
  // test for it.
  flow = std::make_unique<connect::ConnectFlow>(*container, livePorts(), [&] {
    if (flow) seen.push_back(flow->displayed());
  });
  await(flow->connect(true));
  // Put back before the checks, as shown is a local and the global pointer must not outlive it.
  globalState().messenger = previous;

  EXPECT_FALSE(running());
  EXPECT_EQ(flow->displayed(), connect::ConnectState::disconnected);
  // The whole history is searched, as a brief flash of connected would not show in the final
  // state.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), connect::ConnectState::connected), 0)
      << "never shown as connected";
  // This program would have answered the check with a 204, which looks just like success, so the
  // connect has to fail before anything is sent to the port.
  EXPECT_EQ(other.answered, 0) << "nothing was checked through the other program";
  const std::string plain = "Port " + std::to_string(mixedPort) +
                            " is in use by another program, so the proxy can't start. Quit that "
                            "program, or choose another mixed port in Settings › General › Port.";
  // Comparing the whole list also proves that the user was told once, with no second message about
  // the same failure.
  EXPECT_EQ(shown.texts, std::vector<std::string>{plain});
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(prompts.empty()) << prompts.front();
}

TEST_F(ConnectE2e, TheLocalCheckIsPassedOnlyByTheCoresOwnListener) {
  await(container->notifier(setupActionProvider).setRunning(true, false));
  ASSERT_TRUE(running());
  // A port the core does not listen on, held by a program that answers anything.
  const int elsewhere = freePort();
  OtherProgram other(elsewhere);
  // The check is taken from the live ports, not called directly as in the redirect test, because
  // it is the one that also asks whose listener answered.
  const connect::ConnectPorts ports = livePorts();
  EXPECT_TRUE(await(ports.localProxyCarries(mixedPort, origin.url("/generate_204"))));
  EXPECT_FALSE(await(ports.localProxyCarries(elsewhere, origin.url("/generate_204"))));
  // Exactly one request got there and received its 204. The false above therefore comes from whose
  // port it was, not from a failed fetch.
  EXPECT_EQ(other.answered, 1) << "it did answer, and was not believed";
  await(container->notifier(setupActionProvider).setRunning(false, false));
}

}  // namespace
}  // namespace tw::core::test
