/*
 * Builds and tears down the bench the action tests run on. The constructor makes a fresh
 * directory, fills the ports with answers that complete at once, and points the process-wide
 * printer and messenger at the fixture. containerWith then puts those ports and the fake core into
 * a container, and container builds a plain one through it on first use. Time comes from the
 * virtual scheduler, so work moves only when a test runs it. The destructor drains that scheduler
 * before it drops the container and unhooks the globals.
 */
#include "action_fixture.h"

#include <algorithm>
#include <atomic>

namespace tw::test {

namespace {
// The process id keeps parallel test processes apart and this counter keeps fixtures of one
// process apart: the third fixture of process 4242 gets tw_actions_4242_2.
std::atomic<int> homeCounter{0};
}

ActionTest::ActionTest() {
  home = std::filesystem::temp_directory_path() /
         ("tw_actions_" + std::to_string(::getpid()) + "_" + std::to_string(homeCounter++));
  // Process ids are reused, so an earlier run that ended badly may have left files under the same
  // name.
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home);
  paths = std::make_unique<AppPath>(home, home, home / "tmp");
  ports->paths = paths.get();
  // These lambdas read the fixture's members on each call, so a test can add a profile or flip
  // signedIn after the container was built.
  ports->wallClock = [this] { return wallNow(); };
  ports->data.profiles = [this] { return profiles; };
  // Signed in: the connect gate's own tests sign out.
  ports->data.signedIn = [this] { return async::makeReadyFuture(bool(signedIn)); };
  ports->neighbours.updateGroups = [this] {
    ++groupReloads;
    return async::makeReadyFuture();
  };
  // An exit sequence ends with this call; doing nothing here keeps the test process alive.
  ports->desktop.endProcess = [](int) {};
  // The bench's desktop and neighbours answer at once; a test that needs one to fail or record
  // sets it itself.
  auto ready = [] { return async::makeReadyFuture(); };
  ports->desktop.bootGuardExit = ready;
  ports->desktop.saveConfig = [](const Config&) { return async::makeReadyFuture(); };
  ports->desktop.closeDatabase = ready;
  ports->desktop.setClipboard = [](const std::string&) {};
  ports->desktop.localIpAddress = [] { return async::makeReadyFuture(std::string()); };
  ports->desktop.authorizeCore = [] { return async::makeReadyFuture(AuthorizeCode::error); };
  ports->desktop.autoCheckUpdate = ready;
  ports->desktop.platformIsDark = [] { return true; };
  ports->data.scriptContent = [](const Script&) {
    return async::makeReadyFuture(std::optional<std::string>());
  };
  ports->data.gatewayFetchFor = [](const Profile&) { return ProfileFetch(); };
  ports->data.storedProfileIds = [] { return async::makeReadyFuture(std::vector<int64_t>()); };
  ports->data.scriptIds = [] { return async::makeReadyFuture(std::vector<int64_t>()); };
  ports->data.ruleProviderFileNames = [] {
    return async::makeReadyFuture(std::vector<std::string>());
  };
  ports->neighbours.autoUpdateProfiles = ready;
  ports->neighbours.autoUpdateResources = ready;
  ports->neighbours.updateProfiles = ready;
  ports->neighbours.delayTestGroups = [](const std::vector<Group>&) {};
  ports->neighbours.cancelDelayTests = [] {};
  ports->neighbours.updateCurrentGroupName = [](const std::string&) {};
  ports->neighbours.prepareRuleProvider = [](ClashProvider p) {
    return async::makeReadyFuture(std::move(p));
  };
  commonPrint().setPrinter([this](const std::string& line) { log.push_back(line); });
  auto& g = globalState();
  g.messenger = &messenger;
  // The global state outlives a fixture, so the boot flag and the applied hash are put back here;
  // otherwise a test would begin where the one before it ended.
  g.bootStatusPending = true;
  g.appliedConfigMd5.reset();
}

ActionTest::~ActionTest() {
  // Queued callbacks may still refer to the container, the ports or the fake, so they run while
  // those exist.
  scheduler.runUntilIdle();
  // Subscriptions are dropped before the container they listen to.
  keep.clear();
  c.reset();
  auto& g = globalState();
  g.container = nullptr;
  g.messenger = nullptr;
  // The printer set in the constructor captures this fixture and must not stay behind it.
  commonPrint().setPrinter(nullptr);
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
}

// Wall time follows the virtual clock: after the scheduler has advanced 5 s this gives wallStart
// plus 5 s.
std::chrono::system_clock::time_point ActionTest::wallNow() const {
  return wallStart +
         std::chrono::duration_cast<std::chrono::system_clock::duration>(scheduler.elapsed());
}

state::Container& ActionTest::container() {
  if (!c) containerWith({});
  return *c;
}

// An existing container is destroyed first. The fake core and the ports carry over to the new one,
// so recorded calls pile up unless the test clears them.
state::Container& ActionTest::containerWith(std::vector<state::Override> extra) {
  keep.clear();
  c.reset();
  std::shared_ptr<const ActionPorts> frozen = ports;
  std::shared_ptr<CoreFacade> facade = fake;
  std::shared_ptr<CoreHandler> handler = fake;
  std::vector<state::Override> overrides{coreFacadeProvider.overrideWithValue(facade),
                                         coreHandlerProvider.overrideWithValue(handler),
                                         actionPortsProvider.overrideWithValue(frozen)};
  for (auto& o : extra) overrides.push_back(std::move(o));
  c = std::make_unique<state::Container>(std::move(overrides));
  globalState().container = c.get();
  // The empty listener keeps the configuration watched, so a change made through setPatch is still
  // there for a later read.
  keep.push_back(c->listen(configProvider, [](const Config*, const Config&) {}));
  return *c;
}

void ActionTest::setPatch(const std::function<void(PatchClashConfig&)>& change) {
  container().notifier(patchClashConfigProvider).update([&](PatchClashConfig p) {
    change(p);
    return p;
  });
}

// Adds to the list that the profiles port reads, without making the profile current. The result is
// a copy, so editing it does not change the stored entry.
Profile ActionTest::addProfile(int64_t id, ProfileType type) {
  Profile p;
  p.id = id;
  p.type = type;
  p.label = "P" + std::to_string(id);
  profiles.push_back(p);
  return p;
}

bool ActionTest::logged(const std::string& part) const {
  return std::any_of(log.begin(), log.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

}  // namespace tw::test
