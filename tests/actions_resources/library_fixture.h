// Library fixture: the action bench over a fresh database, with a scripted text download and a
// recording rule-set compiler.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "../actions/action_fixture.h"
#include "desktop/download_exception.h"
#include "database/database.h"
#include "l10n/app_localizations.h"
#include "actions/geo_resource_action.h"
#include "actions/rule_set_services.h"
#include "actions/setup_action.h"
#include "providers/database/database_provider.h"

namespace tw::test {

// Supplies the tests with a real database and real actions, while downloads, rule-set compiles and
// geo updates are answered from fields a test sets and recorded in lists it can read. The
// constructor opens the database and binds the ports before `bench` builds the container that
// carries the overrides. Tests then reach an action through `act` and finish its future with
// `done`. The destructor runs outstanding work first and then releases things in reverse order of
// dependence.
class RecordingRuleSets : public RuleSetServices {
 public:
  std::filesystem::path folder;
  std::vector<std::string> compiles;  // urls asked for ("" for none)
  std::vector<std::string> reloads;
  std::string reloadAnswer;
  std::string refusal;
  // Set: the next compile waits for it (the files are written when it is answered).
  std::shared_ptr<async::Promise<std::pair<std::string, std::string>>> held;

  // Records the url, then picks an answer in a fixed order: a held promise, then a refusal, then
  // success. The downloaded file is written when there is a url; content supplied locally arrives
  // with an empty one and leaves no file here.
  async::Future<std::pair<std::string, std::string>> compileRuleSet(std::string name,
                                                                    std::string url) override {
    compiles.push_back(url);
    if (held) {
      // Moving the promise out makes the hold good for one compile. The test must keep its own
      // pointer in order to answer it.
      auto answer = std::move(held);
      return answer->future().then([this, name, url](std::pair<std::string, std::string> kind) {
        if (!url.empty()) std::ofstream(folder / name) << "payload: [downloaded]\n";
        return kind;
      });
    }
    if (!refusal.empty())
      return async::makeFailedFuture<std::pair<std::string, std::string>>(
          std::make_exception_ptr(std::runtime_error(refusal)));
    if (!url.empty()) {
      std::filesystem::create_directories(folder);
      std::ofstream(folder / name) << "payload: [downloaded]\n";
    }
    return async::makeReadyFuture(std::make_pair(std::string("classical"), std::string("yaml")));
  }
  // Returns `reloadAnswer` as a value, not as a failed future; it is empty unless a test sets a
  // text.
  async::Future<std::string> updateExternalProvider(std::string label) override {
    reloads.push_back(label);
    return async::makeReadyFuture(reloadAnswer);
  }
  async::Future<void> upsertRow(ClashProvider) override { return async::makeReadyFuture(); }
};

struct LibraryTest : ActionTest {
  // The process id keeps test processes that run side by side from opening the same database file.
  std::filesystem::path dbPath = std::filesystem::temp_directory_path() /
                                 ("tw_library_" + std::to_string(::getpid()) + ".sqlite");
  std::unique_ptr<db::Database> db;
  std::shared_ptr<RecordingRuleSets> ruleSets = std::make_shared<RecordingRuleSets>();
  std::map<std::string, std::string> texts;  // url -> body; others fail
  std::vector<std::string> downloads;
  // Set: downloads wait for it.
  std::shared_ptr<async::Promise<std::optional<std::string>>> held;
  std::vector<std::string> geoAsked;
  std::string geoRefusal;
  std::optional<Profile> current;

  LibraryTest() {
    // The English texts are loaded first because tests compare failure messages and default names
    // with exact strings.
    l10n::loadAppLocalizations(l10n::Locale{"en", "", ""});
    // A file left by an aborted run with the same process id would bring old rows into a test.
    std::filesystem::remove(dbPath);
    db = std::make_unique<db::Database>([p = dbPath.string()] { return p; });
    ports->data.downloadText = [this](const std::string& url) {
      downloads.push_back(url);
      // Unlike the compile hold, this promise stays in place after use, so a test resets `held` to
      // get answers from `texts` again.
      if (held) return held->future();
      auto it = texts.find(url);
      if (it == texts.end())
        return async::makeFailedFuture<std::optional<std::string>>(std::make_exception_ptr(
            desktop::DownloadException(HttpErrorKind::badResponse, "HTTP 404 for " + url, 404)));
      return async::makeReadyFuture(std::optional<std::string>(it->second));
    };
    // Takes the folder from a provider's own path, so the fake writes where the action looks for
    // the file.
    ruleSets->folder = ClashProvider::create("x").path(*paths).parent_path();
    ports->data.currentProfile = [this] { return current; };
    bench();  // before anything reads the bench's plain container
  }
  ~LibraryTest() override {
    // Unfinished tasks may still use the container and the database, so they run while both exist.
    // Subscriptions go before the container they belong to, and the container before the database,
    // to which it holds a plain pointer.
    scheduler.runUntilIdle();
    keep.clear();
    c.reset();
    db.reset();
    std::filesystem::remove(dbPath);
  }
  state::Container& bench() {
    // The container is built once and then reused, so calls to `act` and `applyPending` share the
    // same state.
    if (c) return *c;
    std::shared_ptr<RuleSetServices> services = ruleSets;
    return containerWith({databaseProvider.overrideWithValue(db.get()),
                          ruleSetServicesProvider.overrideWithValue(services),
                          geoDataUpdaterProvider.overrideWithValue([this](std::string name) {
                            geoAsked.push_back(name);
                            return async::makeReadyFuture(geoRefusal);
                          })});
  }
  template <class P>
  auto& act(const P& p) {
    return bench().notifier(p);
  }
  // Works for futures that finish once the scheduler is idle. `value` rethrows a failure, so a
  // test that expects one drives the scheduler itself and inspects the future.
  template <class T>
  T done(async::Future<T> f) {
    scheduler.runUntilIdle();
    return f.value();
  }
  void done(async::Future<void> f) {
    scheduler.runUntilIdle();
    f.value();
  }
  bool applyPending() { return bench().read(appDebouncerProvider)->isPending("applyProfile"); }
  bool forcedApplyPending() { return act(setupActionProvider).pendingForce(); }
};

}  // namespace tw::test
