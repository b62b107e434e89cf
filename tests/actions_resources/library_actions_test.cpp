// Icon sets, scripts and rule providers: imports and their names, downloads that lose to edits
// made meanwhile, and which edits apply the current profile again.
#include <fstream>
#include <sstream>

#include "database/clash_providers_dao.h"
#include "database/icons_dao.h"
#include "database/rule_convert.h"
#include "database/rules_dao.h"
#include "library_fixture.h"
#include "actions/clash_providers_action.h"
#include "database/proxy_groups_dao.h"
#include "actions/icon_sets_action.h"
#include "actions/profiles_action.h"
#include "actions/scripts_action.h"
#include "providers/app/updating_keys.h"
#include "providers/config/settings_providers.h"
#include "providers/database/library_providers.h"
#include "providers/database/profiles_provider.h"

namespace tw::test {
namespace {

// Cases call an action through `act`, let the scheduler run idle, and then compare the result with
// the stored rows, the calls recorded by the rule-set fake and the pending apply of the profile.
// The race cases hold a download or compile in a promise, change the record meanwhile and then
// answer the promise. `ProviderPuts` adds a remote rule provider, and `ProfileUses` binds the
// profile ports to the real holder so that actions see what the tests stored.
const char* kIcons = R"({"icons": [{"url": "https://i.example/a.png"},
                                   {"name": " B ", "url": "https://i.example/b.png"},
                                   {"url": "file:///etc/passwd"}]})";

std::vector<IconSet> storedSets(LibraryTest& t) {
  return t.done(t.db->iconSetsDao().query().get());
}

TEST_F(LibraryTest, AnImportedFileIsNamedFromTheDocumentThenTheFileThenTheCatalog) {
  struct Case {
    const char* file;
    const char* docName;  // null: none
    const char* expected;
  };
  // The name is trimmed, and one that is blank after that counts as missing. "flags.json" loses
  // its extension, ".json" stays whole because nothing precedes the dot, and "  .  " leaves no
  // usable name, so the catalog's "Icon sets" is taken.
  const std::vector<Case> cases{
      {"flags.json", nullptr, "flags"},
      {"flags.json", "  Flags of the world ", "Flags of the world"},
      {".json", nullptr, ".json"},
      {"  .  ", "   ", "Icon sets"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.file);
    Json doc = Json::parse(kIcons);
    if (k.docName) doc["name"] = k.docName;
    const IconSet set = act(iconSetsActionProvider).importContent(k.file, doc.dump());
    EXPECT_EQ(set.name, k.expected);
    // A set imported from a file has no source address, which marks it as local.
    EXPECT_TRUE(set.url.empty());
    // The non-web icon is dropped; a blank name falls back to the file part of the URL.
    ASSERT_EQ(set.icons.size(), 2u);
    EXPECT_EQ(set.icons[0].name, "a.png");
    EXPECT_EQ(set.icons[1].name, "B");
  }
  scheduler.runUntilIdle();
  // Importing from a file does not look for an earlier set: "flags.json" comes twice and still
  // gives two rows, four in total.
  EXPECT_EQ(storedSets(*this).size(), cases.size());
}

TEST_F(LibraryTest, ADocumentThatIsNoIconSetIsRefusedAndNothingIsStored) {
  // The refusals cover text that does not parse, an empty icon list, a list whose one entry is
  // dropped for its ftp address, and a top level that is an array instead of an object.
  for (const char* text :
       {"not json", R"({"icons": []})", R"({"icons": [{"url": "ftp://x/y"}]})", R"([1, 2])"}) {
    SCOPED_TRACE(text);
    try {
      act(iconSetsActionProvider).importContent("x.json", text);
      ADD_FAILURE() << "accepted";
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), "Not a valid icon set");
    }
    // The same text is then served as a download, so that both ways of importing are shown to
    // refuse it.
    texts["https://sets.example/bad.json"] = text;
    auto f = act(iconSetsActionProvider).importUrl("https://sets.example/bad.json", "");
    scheduler.runUntilIdle();
    EXPECT_TRUE(f.hasError());
    f.ignore();
  }
  EXPECT_TRUE(storedSets(*this).empty());
}

TEST_F(LibraryTest, AURLAlreadyImportedIsSyncedAgainNotAdded) {
  // The query is part of the address that identifies the set but not of its name: "flags.json?v=2"
  // gives "flags".
  texts["https://sets.example/flags.json?v=2"] = kIcons;
  const IconSet first =
      done(act(iconSetsActionProvider).importUrl("https://sets.example/flags.json?v=2", ""));
  EXPECT_EQ(first.name, "flags");
  scheduler.runUntilIdle();

  // The same URL with no name keeps the set's name; with a name renames it exactly as typed.
  const IconSet again =
      done(act(iconSetsActionProvider).importUrl("https://sets.example/flags.json?v=2", ""));
  EXPECT_EQ(again.id, first.id);
  EXPECT_EQ(again.name, "flags");
  // The leading space survives, unlike in a name read from the document, which is trimmed.
  const IconSet renamed =
      done(act(iconSetsActionProvider).importUrl("https://sets.example/flags.json?v=2", " Mine"));
  EXPECT_EQ(renamed.name, " Mine");
  scheduler.runUntilIdle();
  ASSERT_EQ(storedSets(*this).size(), 1u);
  EXPECT_EQ(storedSets(*this)[0].name, " Mine");
}

TEST_F(LibraryTest, AnEditMadeDuringASyncWinsOverTheDownload) {
  texts["https://sets.example/s.json"] = kIcons;
  const IconSet set =
      done(act(iconSetsActionProvider).importUrl("https://sets.example/s.json", "Old"));
  scheduler.runUntilIdle();
  auto& holder = act(iconSetsProvider);
  // The download is held; meanwhile the user renames, points elsewhere, or deletes the set.
  struct Case {
    const char* name;
    std::function<void(IconSet&)> edit;  // null: deleted
    std::string expectedName;
    bool stored;
  };
  const std::vector<Case> cases{
      {"rename", [](IconSet& s) { s.name = "New"; }, "New", true},
      {"new url", [](IconSet& s) { s.url = "https://elsewhere.example/s.json"; }, "Old", false},
      {"deleted", nullptr, "Old", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Puts the original record back, so that the edit or deletion of the previous round does not
    // carry over into this one.
    holder.put(set);
    scheduler.runUntilIdle();
    // Must be set before `sync` starts, because the download looks at `held` at the moment it is
    // asked for.
    held = std::make_shared<async::Promise<std::optional<std::string>>>();
    auto sync = act(iconSetsActionProvider).sync(set);
    // Runs the sync up to its waiting download, so that the following edit falls between the
    // request and the answer.
    scheduler.runUntilIdle();
    if (k.edit) {
      IconSet edited = set;
      k.edit(edited);
      holder.put(edited);
    } else {
      holder.del(set.id);
    }
    scheduler.runUntilIdle();
    // The answer has one icon while the set has two, so the number of stored icons tells whether
    // the download was written.
    held->setValue(std::string(R"({"icons": [{"url": "https://i.example/new.png"}]})"));
    // Later downloads would otherwise get the future of this already answered promise.
    held.reset();
    const IconSet result = done(std::move(sync));
    EXPECT_EQ(result.name, k.expectedName);
    const auto sets = storedSets(*this);
    // A deleted set leaves the list empty, which counts as not stored; a sync that brought the set
    // back with its new icon would make this true.
    const bool newIcons = !sets.empty() && sets[0].icons.size() == 1;
    EXPECT_EQ(newIcons, k.stored);
  }
}

TEST_F(LibraryTest, SavingTheScriptTheCurrentProfileRunsAppliesItAgainUnforced) {
  Profile p = addProfile(1, ProfileType::file);
  p.extendType = ExtendType::script;
  p.scriptId = 7;
  // `current` is a copy handed out by the port, so it has to be assigned after the extend type and
  // script id are set.
  current = p;
  Script other = Script::create("other");
  other.id = 8;
  // Script 8 is not the profile's script 7, so saving it must leave no apply pending. This runs
  // first because a pending apply from the other script would hide a wrong one.
  act(scriptsActionProvider).putScript(other);
  EXPECT_FALSE(applyPending());
  Script used = Script::create("used");
  used.id = 7;
  act(scriptsActionProvider).putScript(used);
  EXPECT_TRUE(applyPending());
  EXPECT_FALSE(forcedApplyPending());
}

TEST_F(LibraryTest, AFailedScriptDownloadLeavesFileAndRecordAndReleasesTheMark) {
  Script script = Script::create("remote", std::string("https://s.example/x.js"));
  script.id = 9;
  std::filesystem::create_directories(script.path(*paths).parent_path());
  std::ofstream(script.path(*paths)) << "old();";
  // No text is registered for this address yet, so the fixture answers with a 404 failure.
  auto failed = act(scriptsActionProvider).updateScript(script);
  // Checked before the scheduler runs: the mark is set during the call itself, not once the
  // download gets going.
  EXPECT_TRUE(read(isUpdatingProvider(script.updatingKey())));
  scheduler.runUntilIdle();
  EXPECT_TRUE(failed.hasError());
  failed.ignore();
  EXPECT_FALSE(read(isUpdatingProvider(script.updatingKey())));
  std::ifstream in(script.path(*paths));
  std::stringstream kept;
  kept << in.rdbuf();
  EXPECT_EQ(kept.str(), "old();");

  texts["https://s.example/x.js"] = "fresh();";
  done(act(scriptsActionProvider).updateScript(script));
  std::ifstream again(script.path(*paths));
  std::stringstream fresh;
  fresh << again.rdbuf();
  EXPECT_EQ(fresh.str(), "fresh();");
}

struct ProviderPuts : LibraryTest {
  ClashProvider remote() {
    ClashProvider p = ClashProvider::create("ads", "https://rules.example/ads.yaml");
    p.id = 42;
    return p;
  }
  // Writes the row straight to the database, so that no compile or reload is recorded before the
  // action under test runs.
  void storeRow(const ClashProvider& p) { done(db->clashProvidersDao().put(p)); }
};

TEST_F(ProviderPuts, ALabelOnlyEditIsNotDownloadedAgain) {
  ClashProvider before = remote();
  storeRow(before);
  ClashProvider renamed = before;
  renamed.label = "ads-2";
  // The last argument is the record as it was before the edit. Comparing it with `renamed` shows a
  // change of label alone, so the source is not compiled again.
  const ClashProvider stored =
      done(act(clashProvidersActionProvider).putProvider(renamed, std::nullopt, before));
  EXPECT_EQ(stored.label, "ads-2");
  EXPECT_TRUE(ruleSets->compiles.empty());
  // A refresh downloads even when nothing else changed.
  done(act(clashProvidersActionProvider).putProvider(stored, std::nullopt, stored, true));
  EXPECT_EQ(ruleSets->compiles, (std::vector<std::string>{stored.url}));
}

TEST_F(ProviderPuts, AURLChangedDuringTheDownloadWinsAndTheFreshFilesGo) {
  ClashProvider before = remote();
  storeRow(before);
  // The provider list is on screen, as it is while the user edits.
  keep.push_back(bench().listen(clashProvidersProvider, [](const auto*, const auto&) {}));
  auto& holder = act(clashProvidersProvider);
  // Lets the list load the stored row before the edit, so that `holder` already knows the provider
  // when `moved` is put.
  scheduler.runUntilIdle();
  ClashProvider moved = before;
  moved.url = "https://rules.example/other.yaml";
  // The compile step is where the race opens: the user points the provider elsewhere then.
  ruleSets->held = std::make_shared<async::Promise<std::pair<std::string, std::string>>>();
  // The fake moves `held` out when the compile begins, so a second pointer is needed to answer the
  // promise later.
  auto answer = ruleSets->held;
  auto put =
      act(clashProvidersActionProvider).putProvider(before, std::nullopt, std::nullopt, true);
  scheduler.runUntilIdle();
  holder.put(moved);
  scheduler.runUntilIdle();
  // The held compile writes its file when it is answered and does not create the folder. Without
  // this line the write would fail silently, and the check that the file is gone would pass
  // without proving anything.
  std::filesystem::create_directories(ruleSets->folder);
  answer->setValue(std::make_pair(std::string("classical"), std::string("yaml")));
  const ClashProvider result = done(std::move(put));
  EXPECT_EQ(result.url, moved.url);
  // The file belongs to a download for the old address, so it may not stay behind under a record
  // that now points elsewhere.
  EXPECT_FALSE(std::filesystem::exists(before.path(*paths)));
  const auto rows = done(db->clashProvidersDao().query().get());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].url, moved.url);
}

TEST_F(ProviderPuts, ARefreshThatChangesNothingOnlyReloadsAndACoreMessageForcesAnApply) {
  current = addProfile(5, ProfileType::custom);
  act(profilesProvider).put(*current);
  scheduler.runUntilIdle();
  ClashProvider p = remote();
  // Behavior and format match the "classical" and "yaml" that the fake compile returns, so the
  // refresh finds the record unchanged.
  p.behavior = RuleProviderBehavior::classical;
  p.format = RuleProviderFormat::yaml;
  storeRow(p);
  // The current profile names the provider in one of its own rules.
  Rule rule;
  rule.id = 1;
  rule.ruleAction = RuleAction::RULE_SET;
  rule.ruleProvider = "ads";
  done(db->rulesDao().putRule(db::toRow(rule, 5), 5));
  done(act(clashProvidersActionProvider).putProvider(p, std::nullopt, p, true));
  // The reload names the provider by its label, the same "ads" by which the rule refers to it.
  EXPECT_EQ(ruleSets->reloads, (std::vector<std::string>{"ads"}));
  EXPECT_FALSE(applyPending());

  // A non-empty answer to the reload counts as a failure text. The new content then has to get in
  // by a forced apply instead, while the empty answer of the first round was a success.
  ruleSets->reloadAnswer = "provider not found";
  done(act(clashProvidersActionProvider).putProvider(p, std::nullopt, p, true));
  EXPECT_TRUE(forcedApplyPending());
}

// Profiles stored in the database, read through the holders as the App binds them.
struct ProfileUses : LibraryTest {
  ProfileUses() {
    ports->data.profiles = [this] { return c->read(profilesProvider); };
    // Stores into the same holder that the `profiles` port reads, so an action that writes a
    // profile sees its own change on the next read.
    ports->data.putProfile = [this](Profile p) {
      c->notifier(profilesProvider).put(p);
      return async::makeReadyFuture();
    };
  }
  Profile store(int64_t id, ProfileType type, std::string label) {
    Profile p;
    p.id = id;
    p.type = type;
    p.label = std::move(label);
    act(profilesProvider).put(p);
    scheduler.runUntilIdle();
    return p;
  }
  // Stores the group directly as a row of the given profile. The names in `proxies` may mean
  // proxies or other groups of that profile, which is what the usage queries have to tell apart.
  void group(int64_t profileId, int64_t id, std::string name, std::vector<std::string> proxies) {
    ProxyGroup g;
    g.id = id;
    g.profileId = profileId;
    g.name = std::move(name);
    g.type = GroupType::Selector;
    g.proxies = std::move(proxies);
    done(db->run([g, profileId](sql::Connection& c) { db::ProxyGroupsDao::put(c, g, profileId); }));
  }
  std::optional<int64_t> currentId() { return read(currentProfileIdProvider); }
};

TEST_F(ProfileUses, DeletingTheCurrentProfileHandsOverToTheFirstRemainingOne) {
  store(1, ProfileType::file, "a");
  store(2, ProfileType::file, "b");
  act(currentProfileIdProvider).setValue(2);
  done(act(profilesActionProvider).deleteProfile(1));  // not current: nothing moves
  EXPECT_EQ(currentId(), std::optional<int64_t>(2));
  store(3, ProfileType::file, "c");
  // Profile 1 is already gone and 3 was added, so with 2 deleted the first remaining profile is 3.
  done(act(profilesActionProvider).deleteProfile(2));
  EXPECT_EQ(currentId(), std::optional<int64_t>(3));
  EXPECT_TRUE(fake->count("clearEffect(2)") == 1);
  done(act(profilesActionProvider).deleteProfile(3));
  // With no profile left to hand over to, the current id becomes empty and does not keep the
  // deleted 3.
  EXPECT_EQ(currentId(), std::nullopt);
  EXPECT_TRUE(read(profilesProvider).empty());
}

TEST_F(ProfileUses, AChoiceAlreadyRecordedWritesNothing) {
  Profile p = store(1, ProfileType::file, "a");
  act(currentProfileIdProvider).setValue(1);
  current.reset();
  // The fixture's port would keep answering with the fixed `current`, which does not follow what
  // `putProfile` stores.
  ports->data.currentProfile = nullptr;
  int writes = 0;
  // Counts the write but still stores the profile, because the second call can find the choice
  // recorded only if the first one really landed.
  ports->data.putProfile = [this, &writes](Profile changed) {
    ++writes;
    c->notifier(profilesProvider).put(changed);
    return async::makeReadyFuture();
  };
  act(profilesActionProvider).updateCurrentSelectedMap("Proxy", "HK");
  scheduler.runUntilIdle();
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(*read(profilesProvider)[0].selectedMap.find("Proxy"), "HK");
  act(profilesActionProvider).updateCurrentSelectedMap("Proxy", "HK");
  EXPECT_EQ(writes, 1);
}

TEST_F(ProfileUses, AProxyShadowedByAGroupOfTheSameNameIsNotInUseThere) {
  store(1, ProfileType::custom, "uses HK");
  store(2, ProfileType::custom, "has a group named HK");
  store(3, ProfileType::file, "file");
  group(1, 11, "Proxy", {"HK", "DIRECT"});
  // Profile 2 has a group called HK, so the HK in its group Proxy means that group and not the
  // proxy. Profile 1 has no such group, so there the name reaches the proxy and the profile counts
  // as a user.
  group(2, 21, "Proxy", {"HK"});
  group(2, 22, "HK", {"DIRECT"});
  const auto users = done(act(profilesActionProvider).proxyUsers({"HK"}));
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].id, 1);

  // Deleting the group HK of profile 2 while its group Proxy still names it.
  EXPECT_EQ(done(act(profilesActionProvider).groupsInUse(2, {22})), (std::set<std::string>{"HK"}));
  // Group 11 is Proxy, the one group of profile 1, so no remaining group can name it.
  EXPECT_TRUE(done(act(profilesActionProvider).groupsInUse(1, {11})).empty());
  EXPECT_TRUE(done(act(profilesActionProvider).providerUsers(read(profilesProvider)[0])).empty());
}

}  // namespace
}  // namespace tw::test
