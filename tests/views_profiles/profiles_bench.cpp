#include "profiles_bench.h"

#include <atomic>
#include <fstream>
#include <sstream>

#include "desktop/download_exception.h"
#include "actions/holder_ports.h"
#include "actions/profiles_action.h"
#include "providers/database/database_provider.h"
#include "providers/database/profiles_provider.h"
#include "providers/global_state.h"
#include "views/shared/file_picker.h"

namespace tw::test {

namespace {
// Together with the process id it gives each bench its own directory, for instance
// tw_profiles_4711_0 and then tw_profiles_4711_1, so benches in parallel runs don't share files.
std::atomic<int> benchCounter{0};
}

// Reads the file during the call and records its text, not its path, so a test can still check the
// content after the file has been moved or deleted.
async::Future<std::string> CheckingCore::validateProfile(std::string path, std::string key) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  checks.emplace_back(text.str(), key);
  calls.push_back("validateProfile");
  const auto it = verdicts.find(key);
  return async::makeReadyFuture(it == verdicts.end() ? std::string() : it->second);
}

ProfilesBench::ProfilesBench() {
  home = std::filesystem::temp_directory_path() /
         ("tw_profiles_" + std::to_string(::getpid()) + "_" + std::to_string(benchCounter++));
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home / "tmp");
  paths = std::make_unique<AppPath>(home, home, home / "tmp");
  database =
      std::make_unique<db::Database>([p = (home / "database.sqlite").string()] { return p; });
  core = fake;
  handler = fake;
  download = [this](const std::string& url) {
    downloads.push_back(url);
    const auto it = served.find(url);
    if (it == served.end())
      return async::makeFailedFuture<ProfileDownload>(desktop::DownloadException(
          HttpErrorKind::connectionError, "Connection refused by " + url));
    return async::makeReadyFuture(ProfileDownload{{}, it->second});
  };
  // The global state holds one raw pointer to this bench's member, so benches can't overlap in
  // time; the destructor clears it before the member goes.
  globalState().messenger = &messenger;
}

ProfilesBench::~ProfilesBench() {
  globalState().messenger = nullptr;
  // The database is closed before its directory is removed. The removal takes an error code, so a
  // failure there doesn't throw out of the destructor.
  database.reset();
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
}

std::vector<state::Override> ProfilesBench::overrides(std::vector<state::Override> extra) {
  std::vector<state::Override> list{
      databaseProvider.overrideWithValue(database.get()),
      coreFacadeProvider.overrideWithValue(core), coreHandlerProvider.overrideWithValue(handler),
      actionPortsProvider.overrideWith([this](state::Ref& ref) {
        ActionPorts ports = holderPorts(ref.container());
        bindProfilesPorts(ports, ref.container());
        ports.paths = paths.get();
        ports.data.downloadProfile = [this](const std::string& url) { return download(url); };
        ports.data.gatewayFetchFor = [](const Profile&) { return ProfileFetch(); };
        ports.data.storedProfileIds = [] { return async::makeReadyFuture(std::vector<int64_t>()); };
        ports.data.scriptContent = [](const Script&) {
          return async::makeReadyFuture(std::optional<std::string>());
        };
        auto ready = [] { return async::makeReadyFuture(); };
        ports.neighbours.updateGroups = ready;
        ports.neighbours.cancelDelayTests = [] {};
        ports.neighbours.updateCurrentGroupName = [](const std::string&) {};
        ports.neighbours.prepareRuleProvider = [](ClashProvider p) {
          return async::makeReadyFuture(std::move(p));
        };
        ports.desktop.saveConfig = [](const Config&) { return async::makeReadyFuture(); };
        ports.desktop.setClipboard = [this](const std::string& text) { clipboard.push_back(text); };
        if (extendPorts) extendPorts(ports, ref.container());
        return std::make_shared<const ActionPorts>(std::move(ports));
      }),
      views::filePickerProvider.overrideWith([this](state::Ref&) {
        views::FilePicker picker;
        // Open and save both answer from this one queue, in the order of the calls, so a test that
        // uses both must queue its answers in that order.
        auto next = [this](const QString& title) {
          chooserTitles.push_back(title.toStdString());
          std::optional<std::string> answer;
          if (!chosenFiles.empty()) {
            answer = chosenFiles.front();
            chosenFiles.pop_front();
          }
          return async::makeReadyFuture(std::move(answer));
        };
        picker.open = next;
        picker.save = [this, next](const QString& title, const QString& name) {
          proposedNames.push_back(name.toStdString());
          return next(title);
        };
        return std::make_shared<const views::FilePicker>(std::move(picker));
      })};
  for (auto& o : extra) list.push_back(std::move(o));
  return list;
}

Profile ProfilesBench::putProfile(state::Container& c, Profile p) {
  c.notifier(profilesProvider).put(p);
  return p;
}

std::filesystem::path ProfilesBench::fileOf(int64_t id) const {
  return paths->getProfilePath(std::to_string(id));
}

void ProfilesBench::writeFile(int64_t id, const std::string& text) const {
  std::filesystem::create_directories(fileOf(id).parent_path());
  std::ofstream(fileOf(id), std::ios::binary) << text;
}

// A missing file reads as an empty string, so this can't tell an absent file from an empty one.
std::string ProfilesBench::fileText(int64_t id) const {
  std::ifstream in(fileOf(id), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace tw::test
