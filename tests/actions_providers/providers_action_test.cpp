// Providers action: preparing the file the core reads (no call, download, compile) and new
// content compiled through the staging copy, accepted or refused.
#include <fstream>
#include <sstream>

#include "../actions/action_fixture.h"
#include "actions/clash_providers_action.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

// Acts as the core: a url is "downloaded" into the named file; the file compiles to name.mrs
// unless the answer is classical or mrs; `refusal` fails the call.
class FakeRuleSets : public RuleSetServices {
 public:
  fs::path folder;
  std::vector<std::pair<std::string, std::string>> compiles;  // name, url
  std::pair<std::string, std::string> answer{"domain", "yaml"};
  std::string refusal;
  std::vector<ClashProvider> rows;

  async::Future<std::pair<std::string, std::string>> compileRuleSet(std::string name,
                                                                    std::string url) override {
    // Recorded before the refusal check, so a test can also see the calls that were refused.
    compiles.emplace_back(name, url);
    if (!refusal.empty())
      return async::makeFailedFuture<std::pair<std::string, std::string>>(
          std::make_exception_ptr(std::runtime_error(refusal)));
    // An empty url stands for a local source: nothing is written, and the file already in the
    // folder is left as it was.
    if (!url.empty()) std::ofstream(folder / name) << "payload: [downloaded]\n";
    // The compiled copy takes the given name plus ".mrs", so compiling "x.new" leaves "x.new.mrs"
    // beside it, and the action has to deal with that file too.
    if (answer.first != "classical" && answer.second != "mrs")
      std::ofstream(folder / (name + ".mrs")) << "compiled";
    return async::makeReadyFuture(answer);
  }
  async::Future<std::string> updateExternalProvider(std::string) override {
    return async::makeReadyFuture(std::string());
  }
  async::Future<void> upsertRow(ClashProvider provider) override {
    rows.push_back(provider);
    return async::makeReadyFuture();
  }
};

struct ProvidersActionTest : ActionTest {
  std::shared_ptr<FakeRuleSets> core = std::make_shared<FakeRuleSets>();
  // The fake gets in only through the override made on the first call, so tests go through here
  // before they touch the container themselves.
  ClashProvidersAction& act() {
    if (!c) {
      std::shared_ptr<RuleSetServices> services = core;
      containerWith({ruleSetServicesProvider.overrideWithValue(services)});
    }
    return action(clashProvidersActionProvider);
  }
  // Also points the fake's folder at the directory of this provider's file. Call it before
  // anything that compiles or lists staging files, or the fake would write relative to an empty
  // path.
  ClashProvider provider(std::string url) {
    ClashProvider p;
    p.id = 42;
    p.label = "ads";
    p.url = std::move(url);
    core->folder = p.path(*paths).parent_path();
    return p;
  }
  void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  std::string text(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Matches ".new" anywhere in the path, so it catches both the staged source and its compiled
  // copy. The folder must exist, since directory_iterator throws otherwise.
  std::vector<std::string> stagingLeft() {
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(core->folder))
      if (e.path().string().find(".new") != std::string::npos) left.push_back(e.path().string());
    return left;
  }
  template <class T>
  T done(async::Future<T> f) {
    // Work queued on the virtual scheduler has to run first, or the future may not hold its value
    // yet.
    scheduler.runUntilIdle();
    return f.value();
  }
};

TEST_F(ProvidersActionTest, PrepareCallsTheCoreOnlyWhenItsFileIsMissing) {
  // The core's file is there: nothing to do.
  ClashProvider ready = provider("http://rules.example/ads.yaml");
  ready.behavior = RuleProviderBehavior::domain;
  write(ready.compiledPath(*paths), "compiled");
  EXPECT_EQ(done(act().prepare(ready)), ready);
  EXPECT_TRUE(core->compiles.empty());

  // Remote without a cache file: downloaded, and the row learns what the core found.
  fs::remove(ready.compiledPath(*paths));
  ClashProvider fresh = provider("http://rules.example/ads.yaml");
  const ClashProvider prepared = done(act().prepare(fresh));
  ASSERT_EQ(core->compiles.size(), 1u);
  // The core is asked for the final file name here, not a ".new" one as in compileContent: with no
  // cached file there is nothing to protect.
  EXPECT_EQ(core->compiles[0], std::make_pair(fresh.fileName(), fresh.url));
  // No behavior was set on this provider; "domain" comes from the fake's answer, and the stored
  // row must carry it as well.
  EXPECT_EQ(prepared.behavior, RuleProviderBehavior::domain);
  EXPECT_TRUE(fs::exists(prepared.corePath(*paths)));
  ASSERT_EQ(core->rows.size(), 1u);
  EXPECT_EQ(core->rows[0], prepared);

  // Local with its source but no compiled copy: compiled from the source, nothing fetched.
  ClashProvider local = provider("");
  local.behavior = RuleProviderBehavior::domain;
  write(local.path(*paths), "payload: [a.example]\n");
  // Drops the remote call recorded above, so the size check counts this step alone.
  core->compiles.clear();
  done(act().prepare(local));
  ASSERT_EQ(core->compiles.size(), 1u);
  // The empty url is what tells the core to compile the source on disk and not to download.
  EXPECT_EQ(core->compiles[0].second, "");
}

TEST_F(ProvidersActionTest, APrepareFailureIsLoggedAndTheProviderIsUsedUnchanged) {
  ClashProvider p = provider("http://rules.example/ads.yaml");
  core->refusal = "HTTP 404";
  // The refusal must not come out of the future: prepare still yields a value, equal to what went
  // in, and no row is stored.
  EXPECT_EQ(done(act().prepare(p)), p);
  EXPECT_TRUE(logged("prepare rule set ads: "));
  EXPECT_TRUE(core->rows.empty());
}

TEST_F(ProvidersActionTest, NewContentReplacesTheCacheOnlyOnceTheCoreAcceptsIt) {
  struct Case {
    const char* name;
    std::pair<std::string, std::string> answer;
    std::string refusal;
    bool compiledAfter;
    std::string sourceAfter;
  };
  // Each case starts from source "old" and a compiled copy. A domain answer leaves "new" with a
  // compiled copy; a classical one has no compiled form, so the old copy must go or it would no
  // longer match the source; a refusal leaves both as they were.
  const std::vector<Case> cases{
      {"domain compiles", {"domain", "yaml"}, "", true, "new"},
      {"classical drops the old compiled copy", {"classical", "yaml"}, "", false, "new"},
      {"refused keeps both old files", {"domain", "yaml"}, "empty rule set", true, "old"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ClashProvider p = provider("");
    p.behavior = RuleProviderBehavior::domain;
    write(p.path(*paths), "old");
    write(p.compiledPath(*paths), "old compiled");
    core->answer = t.answer;
    core->refusal = t.refusal;
    auto compiled = act().compileContent(p, "new");
    scheduler.runUntilIdle();
    if (t.refusal.empty()) {
      ASSERT_TRUE(compiled.hasValue());
      EXPECT_EQ(Enum<RuleProviderBehavior>::name(compiled.value().behavior), t.answer.first);
    } else {
      EXPECT_TRUE(compiled.hasError());
      compiled.ignore();
    }
    // In the refused case this still reads "old", so the new text must not be written over the
    // source before the core has answered.
    EXPECT_EQ(text(p.path(*paths)), t.sourceAfter);
    EXPECT_EQ(fs::exists(p.compiledPath(*paths)), t.compiledAfter);
    EXPECT_TRUE(stagingLeft().empty());
    // The core sees only the staging name. For the domain case the fake leaves a ".new.mrs" file,
    // so an empty stagingLeft() shows that the action moved or removed it.
    EXPECT_EQ(core->compiles.back().first, p.fileName() + ".new");
  }
}

TEST_F(ProvidersActionTest, TheBoundPortPrepares) {
  // Has to come before the binding: this call builds the container with the fake core that the
  // port will then reach.
  act();
  bindProvidersPorts(*ports, container());
  ClashProvider p = provider("http://rules.example/ads.yaml");
  auto prepared = ports->neighbours.prepareRuleProvider(p);
  EXPECT_EQ(done(prepared).behavior, RuleProviderBehavior::domain);
}

}  // namespace
}  // namespace tw::test
