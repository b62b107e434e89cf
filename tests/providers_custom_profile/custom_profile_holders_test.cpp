// The custom-profile holders: data and validity while loading, provider names, issues, the core's
// verdicts, editors.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "platform/async/virtual_scheduler.h"
#include "providers/custom_profile/custom_profile_providers.h"
#include "providers/custom_profile/editor_providers.h"
#include "providers/custom_profile/issue_providers.h"
#include "providers/database/database_holders.h"

namespace tw {
namespace {

using namespace std::chrono_literals;
using namespace testing_fixtures;

// A group list whose first load never ends.
class LoadingGroups : public ProxyGroups {
 public:
  // The base class gets profile id 1, the same id under which the test overrides the family
  // member.
  LoadingGroups() : ProxyGroups(1) {}
  // No test completes this promise, so the holder stays in its loading state for the container's
  // whole life.
  async::Future<ProxyGroupList> build(state::Ref&) override { return pending.future(); }
  async::Promise<ProxyGroupList> pending;
};

Profile libraryProfile(int64_t id, std::string label, std::string url,
                       ProfileType type = ProfileType::url) {
  Profile p;
  p.id = id;
  p.type = type;
  p.label = std::move(label);
  p.url = std::move(url);
  return p;
}

ClashProvider ruleSet(int64_t id, std::string label) {
  ClashProvider p;
  p.id = id;
  p.label = std::move(label);
  return p;
}

// The data is chosen to raise known issues. REJECT is a reserved group name, "spare" is both a
// pool proxy and a custom group name, and rule 30 points at "nowhere", which does not exist. Proxy
// "spare" is also listed by no group, which matters for target validity.
struct HoldersTest : ::testing::Test {
  async::VirtualScheduler scheduler;
  std::vector<ProxyGroup> groups = {group(10, "G", {"hk"}), group(11, "REJECT", {"hk"})};
  CustomProxyList pool = {proxy(1, "hk"), proxy(2, "spare")};
  // One entry per validator call, holding the definitions sent, so tests can check both how often
  // the core was asked and about what.
  std::vector<std::vector<Json>> validated;
  // Answers match the definitions by position, and an empty string means accepted. A test may
  // assign another function here to simulate a failure.
  std::function<async::Future<std::vector<std::string>>(std::vector<Json>)> validator =
      [this](std::vector<Json> defs) {
        validated.push_back(defs);
        std::vector<std::string> answers;
        for (const auto& d : defs)
          answers.push_back(d.value("server", "") == "bad" ? "unsupported" : "");
        return async::makeReadyFuture(answers);
      };

  // Builds the overrides from the fixture's current groups and pool, so a test that needs another
  // proxy adds it before calling this. The groups override must stay first, since one test
  // replaces it by index.
  std::vector<state::Override> loaded() {
    return {proxyGroupsProvider(1).overrideWithValue(groups),
            customProxiesProvider.overrideWithValue(pool),
            proxyDialersProvider(1).overrideWithValue({{1, "G"}}),
            clashProvidersProvider.overrideWithValue({ruleSet(5, "ads")}),
            customGroupNamesProvider.overrideWithValue({"G", "spare"}),
            profileRulesProvider(1).overrideWithValue({Rule::parse("DOMAIN,a.com,nowhere", 30)}),
            profilesProvider.overrideWithValue({libraryProfile(1, "mine", "", ProfileType::custom),
                                                libraryProfile(2, "Sub", "https://sub.example/x")}),
            proxyValidatorProvider.overrideWithValue(ProxyValidator(
                [this](std::vector<Json> defs) { return validator(std::move(defs)); }))};
  }
};

TEST_F(HoldersTest, ValidityIsTrueWhileLoadingThenChecksTheData) {
  auto overrides = loaded();
  overrides[0] =
      proxyGroupsProvider(1).overrideWith([] { return std::make_shared<LoadingGroups>(); });
  state::Container c(overrides);
  // Data counts as absent while one of its sources, here the groups, is still loading.
  EXPECT_FALSE(c.read(customProfileDataProvider(1)));
  // Neither "nowhere" nor "gone" exists, yet both pass: with nothing to check against, a name must
  // not be flagged as wrong.
  EXPECT_TRUE(c.read(customProfileTargetIsValidProvider({1, "nowhere"})));
  EXPECT_TRUE(c.read(customProfileRuleProviderIsValidProvider({1, "gone"})));
  EXPECT_TRUE(c.read(customProfileIssuesProvider(1)).empty());

  // A second container with every source loaded, where the same kind of lookup now gives real
  // verdicts.
  state::Container ready(loaded());
  struct Case {
    const ValidityFamily& family;
    std::optional<std::string> name;
    bool valid;
  };
  // "GLOBAL" is accepted although no group bears that name. "G,no-resolve" fails because the whole
  // string is taken as the name, and a missing name is invalid as well.
  const std::vector<Case> cases = {
      {customProfileTargetIsValidProvider, "GLOBAL", true},
      {customProfileTargetIsValidProvider, "G", true},
      {customProfileTargetIsValidProvider, "hk", true},
      {customProfileTargetIsValidProvider, "spare", false},  // in the pool, listed by no group
      {customProfileTargetIsValidProvider, "G,no-resolve", false},
      {customProfileTargetIsValidProvider, std::nullopt, false},
      {customProfileProxyProviderIsValidProvider, "Sub", true},
      {customProfileProxyProviderIsValidProvider, "mine",
       false},  // custom profiles provide nothing
      {customProfileRuleProviderIsValidProvider, "ads", true},
      {customProfileRuleProviderIsValidProvider, "gone", false},
  };
  for (const auto& k : cases) {
    const auto& member = k.family({1, k.name});
    EXPECT_EQ(ready.read(member), k.valid) << member.name();
  }
  EXPECT_EQ(customProfileTargetIsValidProvider({1, "HK"}).name(),
            "customProfileTargetIsValidProvider(1, HK)");
}

TEST_F(HoldersTest, ProxyProvidersAreLibraryProfilesByDisplayName) {
  // A blank label falls back to the URL's host, and without a URL to the id, giving "2". Labels
  // are trimmed, so profiles 3 and 5 both become "Same" and the later one wins. Profile 4 is left
  // out for its type.
  state::Container c({profilesProvider.overrideWithValue({
      libraryProfile(1, "  ", "https://a.example/sub"),
      libraryProfile(2, "", ""),
      libraryProfile(3, "Same", "https://b.example"),
      libraryProfile(4, "mine", "", ProfileType::custom),
      libraryProfile(5, " Same ", "https://c.example"),
  })});
  const auto& map = c.read(profileProvidersProvider);
  std::vector<std::pair<std::string, int64_t>> entries(map.begin(), map.end());
  // Entries keep the order of first insertion: "Same" holds id 5 but stays in the place that
  // profile 3 took.
  EXPECT_EQ(entries, (std::vector<std::pair<std::string, int64_t>>{
                         {"a.example", 1}, {"2", 2}, {"Same", 5}}));
  EXPECT_EQ(c.read(appProviderNamesProvider(ProviderKind::proxy)),
            (std::set<std::string>{"2", "Same", "a.example"}));
}

TEST_F(HoldersTest, ProfileIssuesAndDataKeepTheirValueAcrossEqualRebuilds) {
  state::Container c(loaded());
  auto keep = c.keepAlive(customProfileIssuesProvider(1));
  const auto issues = c.read(customProfileIssuesProvider(1));
  EXPECT_EQ(issues.proxyGroups.at(11), (std::vector<CustomIssue>{ReservedNameIssue{"REJECT"}}));
  EXPECT_EQ(issues.rules.at(30), (std::vector<CustomIssue>{MissingTargetIssue{"nowhere"}}));
  // The context's address serves as its identity: the same pointer after the pool changes means
  // the analyses were not rebuilt.
  const auto* before = c.read(customProfileDataProvider(1)).context.get();
  // A new pool with the same names and links: the data is equal, the analyses are kept.
  CustomProxyList renamedServer = pool;
  renamedServer[1].definition["server"] = "9.9.9.9";
  c.notifier(customProxiesProvider).setData(renamedServer);
  c.flush();
  EXPECT_EQ(c.read(customProfileDataProvider(1)).context.get(), before);
}

TEST_F(HoldersTest, CoreVerdictsAreAskedOncePerDefinition) {
  // The server "bad" is what the fixture's validator answers with "unsupported".
  pool.push_back(proxy(3, "broken", "bad"));
  state::Container c(loaded());
  auto keep = c.keepAlive(customProxyListIssuesProvider);
  c.read(customProxyListIssuesProvider);
  // The first read starts the validation; its answer arrives only once the scheduler has run.
  scheduler.runUntilIdle();
  ASSERT_EQ(validated.size(), 1u);
  EXPECT_EQ(validated[0].size(), 3u);
  // Name issues and core verdicts end up in one list: proxy 2 collides with a custom group name,
  // proxy 3 was refused by the core, and proxy 1 has no entry.
  const ProxyIssueList expected = {{2, {DuplicateNameIssue{"spare"}}},
                                   {3, {CoreRejectedIssue{"unsupported"}}}};
  EXPECT_EQ(c.read(customProxyListIssuesProvider), expected);

  // One new definition and one equal to a judged one (keys in another order): only the new one
  // goes.
  CustomProxyList next = pool;
  next.push_back(proxy(4, "fresh", "5.5.5.5"));
  CustomProxy reordered;
  reordered.id = 5;
  reordered.definition = Json::object();
  reordered.definition["server"] = "bad";
  reordered.definition["type"] = "ss";
  reordered.definition["name"] = "broken";
  next.push_back(reordered);
  c.notifier(customProxiesProvider).setData(next);
  scheduler.runUntilIdle();
  ASSERT_EQ(validated.size(), 2u);
  EXPECT_EQ(validated[1].size(), 1u);
  // Proxy 5 was never sent, yet it has a verdict: it shares the one given for the equal definition
  // of proxy 3. Accepted proxies do not appear in the map.
  EXPECT_EQ(c.read(customProxyCoreErrorsProvider).value(),
            (CoreErrorMap{{3, "unsupported"}, {5, "unsupported"}}));
}

TEST_F(HoldersTest, FailedValidationIsNotRetriedAndReportsNoVerdict) {
  int calls = 0;
  // Replaces the fixture's validator with one that counts its calls and always fails.
  validator = [&calls](std::vector<Json>) {
    ++calls;
    return async::makeFailedFuture<std::vector<std::string>>(
        std::make_exception_ptr(std::runtime_error("Core did not answer validateProxies")));
  };
  pool.push_back(proxy(3, "broken", "bad"));
  state::Container c(loaded());
  auto keep = c.keepAlive(customProxyListIssuesProvider);
  c.read(customProxyListIssuesProvider);
  // Half a minute of virtual time would bring out a delayed retry; the count must still be 1.
  scheduler.advance(30s);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(c.read(customProxyCoreErrorsProvider).hasError());
  // The failure costs only the core's verdict: proxy 3 goes unreported, while the duplicate name,
  // found without the core, is still listed.
  EXPECT_EQ(c.read(customProxyListIssuesProvider),
            (ProxyIssueList{{2, {DuplicateNameIssue{"spare"}}}}));
}

TEST_F(HoldersTest, EditorHoldersNeedTheSheetsOverride) {
  state::Container root;
  try {
    root.read(proxyGroupProvider);
    // Reached only if the read returns without throwing, which would otherwise let the test pass
    // unnoticed.
    FAIL() << "read without an override";
  } catch (const state::MissingOverrideError& e) {
    EXPECT_STREQ(e.what(), "proxyGroupProvider must be overridden before it is read");
  }
  EXPECT_THROW(root.read(ruleProvider), state::MissingOverrideError);
  EXPECT_THROW(root.read(customProxyProvider), state::MissingOverrideError);
  EXPECT_THROW(root.read(proxyProviderOptionsProvider), state::MissingOverrideError);

  // The child container supplies the draft that the root lacks, so the same provider can be read
  // here.
  state::Container sheet(root, {proxyGroupProvider.overrideWithValue(group(1, "Draft", {}))});
  EXPECT_EQ(sheet.read(proxyGroupProvider).name, "Draft");
  // An override given as a value is a starting state, not a constant: the sheet's notifier can
  // still edit it.
  sheet.notifier(proxyGroupProvider).update([](ProxyGroup g) {
    g.name = "Edited";
    return g;
  });
  EXPECT_EQ(sheet.read(proxyGroupProvider).name, "Edited");
}

}  // namespace
}  // namespace tw
