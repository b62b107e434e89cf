#include "action_fixture.h"

#include <algorithm>
#include <atomic>

namespace tw::test {

namespace {
std::atomic<int> homeCounter{0};
}

ActionTest::ActionTest() {
  home = std::filesystem::temp_directory_path() /
         ("tw_actions_" + std::to_string(::getpid()) + "_" + std::to_string(homeCounter++));
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home);
  paths = std::make_unique<AppPath>(home, home, home / "tmp");
  ports->paths = paths.get();
  ports->wallClock = [this] { return wallNow(); };
  ports->data.profiles = [this] { return profiles; };
  ports->neighbours.updateGroups = [this] {
    ++groupReloads;
    return async::makeReadyFuture();
  };
  ports->desktop.endProcess = [](int) {};
  commonPrint().setPrinter([this](const std::string& line) { log.push_back(line); });
  auto& g = globalState();
  g.messenger = &messenger;
  g.bootStatusPending = true;
  g.appliedConfigMd5.reset();
}

ActionTest::~ActionTest() {
  scheduler.runUntilIdle();
  keep.clear();
  c.reset();
  auto& g = globalState();
  g.container = nullptr;
  g.messenger = nullptr;
  commonPrint().setPrinter(nullptr);
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
}

std::chrono::system_clock::time_point ActionTest::wallNow() const {
  return wallStart +
         std::chrono::duration_cast<std::chrono::system_clock::duration>(scheduler.elapsed());
}

state::Container& ActionTest::container() {
  if (!c) containerWith({});
  return *c;
}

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
  keep.push_back(c->listen(configProvider, [](const Config*, const Config&) {}));
  return *c;
}

void ActionTest::setPatch(const std::function<void(PatchClashConfig&)>& change) {
  container().notifier(patchClashConfigProvider).update([&](PatchClashConfig p) {
    change(p);
    return p;
  });
}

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
