// The set-up pipeline: the three roads' core calls, the digest skip, failures, recovery and TUN
// hand-off.
#include <fstream>

#include "action_fixture.h"
#include "base/md5.h"
#include "l10n/app_localizations.h"
#include "actions/setup_action.h"

namespace tw::test {
namespace {

using namespace std::chrono_literals;

// Gives the fake core a base profile with a known digest and known counts, so tests can tell what
// came from the profile file and what the set-up added to it.
struct SetupTest : ActionTest {
  SetupTest() {
    fake->base.config = Json::parse(R"({"mixed-port": 1, "proxies": [], "proxy-groups": []})");
    fake->base.digest = "file-digest";
    fake->base.matchRules = {"MATCH,Proxy"};
    // The three counts differ, so a mix-up between them would show in the result.
    fake->base.proxies = 3;
    fake->base.proxyGroups = 2;
    fake->base.rules = 10;
  }
  SetupAction& setup() { return action(setupActionProvider); }
  void current(int64_t id) { container().notifier(currentProfileIdProvider).setValue(id); }
  // Runs the scheduler to the end and returns the answer. The expectation on hasValue also holds
  // for calls expected to return false: a failed set-up has to arrive as the value false, not as
  // an errored future.
  bool apply(bool force = false) {
    ApplyOptions options;
    options.force = force;
    auto f = setup().applyProfile(options);
    scheduler.runUntilIdle();
    EXPECT_TRUE(f.hasValue());
    return f.hasValue() && f.value();
  }
  // This file tells the roads apart: a file profile leaves it unwritten, while a client-built
  // profile or no profile writes it.
  bool configWritten() const { return std::filesystem::exists(home / "config.yaml"); }
  // Reads the file byte for byte, line ends included. A missing file also reads as empty text, so
  // tests check configWritten first.
  std::string configText() const {
    std::ifstream in(home / "config.yaml");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(SetupTest, AFileProfileSendsItsBaseAndASecondApplySendsNothing) {
  addProfile(1);
  current(1);
  ASSERT_TRUE(apply());
  ASSERT_EQ(fake->setups.size(), 1u);
  const auto& params = fake->setups[0];
  ASSERT_TRUE(params.base.has_value());
  EXPECT_EQ(params.base->path, "/profiles/1.yaml");
  // The app's own settings travel in the overlay, beside the path of the profile.
  EXPECT_NE(params.base->overlay.find("mixed-port"), std::string::npos);
  EXPECT_FALSE(configWritten());
  EXPECT_EQ(groupReloads, 1);
  // Applying also leaves a provider directory named after the profile's id.
  EXPECT_TRUE(std::filesystem::exists(home / "providers" / "1"));

  // The inputs have the digest already applied, so the call answers true without a core call or a
  // group reload.
  ASSERT_TRUE(apply());
  EXPECT_EQ(fake->setups.size(), 1u);
  EXPECT_EQ(groupReloads, 1);

  // Force gets past the digest comparison, and the same inputs are sent again.
  ASSERT_TRUE(apply(true));
  EXPECT_EQ(fake->setups.size(), 2u);
}

TEST_F(SetupTest, TheFileDigestJoinsTheOverlayDigestAndCountsAdd) {
  addProfile(1);
  current(1);
  SetupState state;
  state.profileId = 1;
  auto built = setup().getProfile(read(patchClashConfigProvider), state);
  scheduler.runUntilIdle();
  ASSERT_TRUE(built.hasValue());
  const SetupResult r = built.value();
  // The overlay text is hashed first, then that hash joined with the file's digest is hashed
  // again. A change in either part therefore changes the result.
  EXPECT_EQ(r.md5, toMd5(toMd5(r.yaml) + "file-digest"));
  EXPECT_EQ(r.counts.groups, 2);
  EXPECT_EQ(r.counts.proxies, 3);
  // The profile's own MATCH target ends the overlay's rules.
  EXPECT_EQ(r.counts.rules, 11);
  EXPECT_NE(r.yaml.find("MATCH,Proxy"), std::string::npos);

  // Only the file's digest changes here, as it does when the profile is edited outside the
  // overlay. Without it in the hash the edit would be skipped as already applied.
  fake->base.digest = "changed";
  auto again = setup().getProfile(read(patchClashConfigProvider), state);
  scheduler.runUntilIdle();
  EXPECT_NE(again.value().md5, r.md5);
}

TEST_F(SetupTest, NoProfileWritesAnEmptyConfigurationAndSendsNoBase) {
  ASSERT_TRUE(apply());
  EXPECT_TRUE(logged("setup ===> null"));
  ASSERT_TRUE(configWritten());
  EXPECT_EQ(configText(), "");
  ASSERT_EQ(fake->setups.size(), 1u);
  // With no profile selected there is no file to name, and the core is not asked for one either.
  EXPECT_FALSE(fake->setups[0].base.has_value());
  EXPECT_EQ(fake->count("getProfileBase"), 0);
}

TEST_F(SetupTest, AClientBuiltProfileWritesTheWholeConfiguration) {
  addProfile(4, ProfileType::custom);
  current(4);
  // The rules come from this port and not from a profile file, so the client has to write out the
  // whole configuration itself.
  ports->data.setupState = [](std::optional<int64_t> id) {
    SetupState s;
    s.profileId = id;
    s.profileType = ProfileType::custom;
    s.rules.push_back(Rule::parse("DOMAIN,example.com,DIRECT"));
    return async::makeReadyFuture(s);
  };
  ASSERT_TRUE(apply());
  ASSERT_TRUE(configWritten());
  EXPECT_NE(configText().find("DOMAIN,example.com,DIRECT"), std::string::npos);
  ASSERT_EQ(fake->setups.size(), 1u);
  // The text is in config.yaml, so the parameters carry no base.
  EXPECT_FALSE(fake->setups[0].base.has_value());
  EXPECT_EQ(fake->count("getProfileBase"), 0);
}

TEST_F(SetupTest, ACoreRejectionReloadsShowsAndAppliesAgainNextTime) {
  addProfile(1);
  current(1);
  // The expected message is taken from the catalog, so the test does not depend on its wording.
  const auto l10n = l10n::loadAppLocalizations(l10n::Locale{"en", "", ""});
  fake->setupError = "bad config";
  EXPECT_FALSE(apply());
  // The groups are reloaded after a refusal too, not only after a success.
  EXPECT_EQ(groupReloads, 1);
  // The core's own words go to the log; the user reads the catalog's.
  EXPECT_EQ(messenger.notifiers, std::vector<std::string>{l10n->coreRefusedConfig().toStdString()});
  EXPECT_TRUE(logged("bad config"));
  // No digest is kept for a refused configuration. If it were, the unforced apply below would be
  // skipped as already applied and the core would never get its second try.
  EXPECT_FALSE(globalState().appliedConfigMd5.has_value());
  fake->setupError.clear();
  EXPECT_TRUE(apply());
  // One call was refused and one accepted; both had the same inputs.
  EXPECT_EQ(fake->setups.size(), 2u);
}

TEST_F(SetupTest, AFailedBuildKeepsTheRunningConfiguration) {
  addProfile(1);
  current(1);
  ASSERT_TRUE(apply());
  // Kept to show that the failed build leaves the digest alone, in contrast to a refusal by the
  // core, which clears it.
  const auto running = globalState().appliedConfigMd5;
  // The failure comes while the profile is being built, before anything is sent.
  fake->profileBaseFailure =
      std::make_exception_ptr(core::CoreMethodException("parse", "broken profile"));
  EXPECT_FALSE(apply(true));
  // Nothing was written or sent; the core keeps the last good configuration.
  EXPECT_EQ(fake->setups.size(), 1u);
  EXPECT_FALSE(configWritten());
  EXPECT_EQ(globalState().appliedConfigMd5, running);
  EXPECT_EQ(messenger.notifiers, std::vector<std::string>{"broken profile"});
  EXPECT_TRUE(logged("build profile ===> "));
  auto applied = setup().inputsApplied();
  scheduler.runUntilIdle();
  // Inputs that cannot be built cannot match what is running, so the answer is false and not an
  // error.
  EXPECT_FALSE(applied.value());
}

TEST_F(SetupTest, AMissingCurrentProfileFallsBackToTheFirst) {
  addProfile(7);
  addProfile(8);
  // Neither added profile has this id. The first in the list, 7, takes its place.
  current(99);
  ASSERT_TRUE(apply());
  // The fallback is written back to the provider, so other readers see the replacement too.
  EXPECT_EQ(read(currentProfileIdProvider), std::optional<int64_t>(7));
  EXPECT_TRUE(logged("profile 99 is missing, falling back to 7"));
  EXPECT_TRUE(logged("setup ===> P7"));
}

TEST_F(SetupTest, ASelectedProxyChangeAloneLeavesTheInputsApplied) {
  addProfile(1);
  current(1);
  OrderedMap<std::string> selected;
  // Returns the map as it is at the time of the call, so the change made below is seen without
  // setting the port again.
  ports->data.selectedMap = [&selected] { return selected; };
  ASSERT_TRUE(apply());
  // Picking another proxy is not part of the compared inputs, so it alone calls for no new set-up.
  selected.set("Proxy", "HK");
  auto same = setup().inputsApplied();
  scheduler.runUntilIdle();
  EXPECT_TRUE(same.value());
  // The test address is part of the configuration, so changing it makes the applied inputs out of
  // date.
  setPatch([](PatchClashConfig& p) { p.testUrl = "https://example.org/generate_204"; });
  auto changed = setup().inputsApplied();
  scheduler.runUntilIdle();
  EXPECT_FALSE(changed.value());
}

// One row holds the authorisation answer and safe mode as inputs, then the expected effects.
struct TunCase {
  AuthorizeCode code;
  bool safeMode;
  int authorizations;
  int restarts;
  // This is the stored setting, not what the core was sent: it can stay on while TUN is not
  // authorised.
  bool tunStaysOn;
  int notifiers;
};

struct TunTest : SetupTest, ::testing::WithParamInterface<TunCase> {};

TEST_P(TunTest, AuthorisationDecidesBetweenRestartFallbackAndNothing) {
  const TunCase k = GetParam();
  int asked = 0;
  ports->desktop.authorizeCore = [&asked, k] {
    ++asked;
    return async::makeReadyFuture(k.code);
  };
  if (k.safeMode) {
    // Comes before setPatch, since the patch is state of the container and a new container would
    // start without it.
    containerWith({safeModeProvider.overrideWithValue(true)});
  }
  setPatch([](PatchClashConfig& p) { p.tun.enable = true; });
  // The apply succeeds in every row: a refused authorisation costs TUN, not the whole set-up.
  ASSERT_TRUE(apply());
  EXPECT_EQ(asked, k.authorizations);
  EXPECT_EQ(fake->count("restart"), k.restarts);
  EXPECT_EQ(read(patchClashConfigProvider).tun.enable, k.tunStaysOn);
  EXPECT_EQ(static_cast<int>(messenger.notifiers.size()), k.notifiers);
  ASSERT_FALSE(fake->setups.empty());
  if (k.restarts) {
    // The configuration reaches the core only after the restart, forced by the restart's re-apply.
    EXPECT_LT(std::find(fake->calls.begin(), fake->calls.end(), "restart"),
              std::find(fake->calls.begin(), fake->calls.end(), "setupConfig"));
    EXPECT_EQ(read(authorizedTunEnableProvider), TunAuthorizationState::authorized);
  }
}

// Success asks once and restarts the core once. None asks, keeps the setting on and restarts
// nothing. Error turns the setting off and shows one message. In safe mode the question is not put
// at all, so the success in the last row has no effect.
INSTANTIATE_TEST_SUITE_P(Tun, TunTest,
                         ::testing::Values(TunCase{AuthorizeCode::success, false, 1, 1, true, 0},
                                           TunCase{AuthorizeCode::none, false, 1, 0, true, 0},
                                           TunCase{AuthorizeCode::error, false, 1, 0, false, 1},
                                           TunCase{AuthorizeCode::success, true, 0, 0, true, 0}));

// Two separate conditions are checked on the same patch: TUN needs the authorised state, and an
// open controller needs a secret. The result follows the state at the moment of each call.
TEST_F(SetupTest, TheEffectivePatchClosesWhatSafeModeAndAnEmptySecretForbid) {
  PatchClashConfig patch;
  patch.tun.enable = true;
  patch.externalController = ExternalControllerStatus::open;
  patch.secret = "s";
  auto& s = setup();
  EXPECT_FALSE(s.effectivePatchConfig(patch).tun.enable);  // not authorised yet
  EXPECT_EQ(s.effectivePatchConfig(patch).externalController, ExternalControllerStatus::open);
  container().notifier(authorizedTunEnableProvider).setValue(TunAuthorizationState::authorized);
  EXPECT_TRUE(s.effectivePatchConfig(patch).tun.enable);
  patch.secret.clear();
  EXPECT_EQ(s.effectivePatchConfig(patch).externalController, ExternalControllerStatus::close);
}

TEST_F(SetupTest, ThePreviewOfAFileProfileIsTheCoresMergedText) {
  addProfile(1);
  auto text = setup().getProfileWithId(1);
  scheduler.runUntilIdle();
  // The text carries the profile's path, which shows it was built for profile 1.
  EXPECT_EQ(text.value(), "built:/profiles/1.yaml");
  fake->profileBaseFailure = std::make_exception_ptr(core::CoreMethodException("x", "unreadable"));
  auto failed = setup().getProfileWithId(1);
  scheduler.runUntilIdle();
  // A failed preview gives empty text and one message; the future itself does not fail.
  EXPECT_EQ(failed.value(), "");
  EXPECT_EQ(messenger.notifiers, std::vector<std::string>{"unreadable"});
}

TEST_F(SetupTest, AScriptProfileTakesTheScriptRoadOnlyWithContent) {
  std::optional<std::string> content;
  Json scriptAnswer = Json::parse(R"({"proxies": [], "rules": ["MATCH,DIRECT"]})");
  // Content and script answer are both captured by reference, so the loop and the last step change
  // them without new ports.
  ports->data.scriptContent = [&content](const Script&) { return async::makeReadyFuture(content); };
  ports->data.evaluateScript = [&scriptAnswer](const std::string&, const Json&) {
    return async::makeReadyFuture(scriptAnswer);
  };
  SetupState state;
  state.profileId = 1;
  state.extendType = ExtendType::script;
  state.script = Script{};
  struct Case {
    std::optional<std::string> content;
    bool scriptRoad;
    bool fails;
  };
  // Missing and empty content both count as no script and take the file road, with a base and no
  // getConfig call. Only "main" takes the script road, which reads the configuration once and
  // returns no base.
  for (const Case& k : {Case{std::nullopt, false, false}, Case{std::string(), false, false},
                        Case{std::string("main"), true, false}}) {
    content = k.content;
    fake->calls.clear();
    auto built = setup().getProfile(read(patchClashConfigProvider), state);
    scheduler.runUntilIdle();
    ASSERT_TRUE(built.hasValue());
    EXPECT_EQ(built.value().base.has_value(), !k.scriptRoad);
    EXPECT_EQ(fake->count("getConfig"), k.scriptRoad ? 1 : 0);
  }
  // The content is still "main" from the last case, so the script road is taken again, now with an
  // array where an object is needed.
  scriptAnswer = Json::array();
  auto refused = setup().getProfile(read(patchClashConfigProvider), state);
  scheduler.runUntilIdle();
  // getProfile passes the error on to its caller, while applyProfile turns a failed build into
  // false.
  ASSERT_TRUE(refused.hasError());
  try {
    refused.value();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "script did not return a configuration object");
  }
}

TEST_F(SetupTest, OnlyProvidersTheGroupsAndRulesUseAreInjected) {
  std::vector<std::string> prepared;
  ports->neighbours.prepareRuleProvider = [&prepared](ClashProvider p) {
    prepared.push_back(p.label);
    return async::makeReadyFuture(p);
  };
  SetupState state;
  state.profileId = 4;
  state.profileType = ProfileType::custom;
  // Pairs a provider name with a profile id: "Sub" with 9 becomes the path profiles/9.yaml below.
  state.profileProviders = {{"Sub", 9}, {"Unused", 10}};
  ClashProvider ads;
  ads.id = 1;
  ads.label = "ads";
  ClashProvider other;
  other.id = 2;
  other.label = "other";
  state.clashProviders = {ads, other};
  ProxyGroup group;
  group.name = "G";
  // The group names "Sub" alone, so "Unused" must not appear in the result even though its profile
  // is known.
  group.use = std::vector<std::string>{"Sub"};
  auto injected =
      setup().resolveInjectedProviders(state, {group}, {Rule::parse("RULE-SET,ads,DIRECT")}, true);
  scheduler.runUntilIdle();
  ASSERT_TRUE(injected.hasValue());
  const auto& r = injected.value();
  ASSERT_TRUE(r.proxies.contains("Sub"));
  EXPECT_FALSE(r.proxies.contains("Unused"));
  EXPECT_EQ(r.proxies["Sub"]["type"], "file");
  EXPECT_EQ(r.proxies["Sub"]["path"], (home / "profiles" / "9.yaml").string());
  // Only the provider named by the RULE-SET rule is prepared; "other" costs no preparation.
  EXPECT_EQ(prepared, std::vector<std::string>{"ads"});
  ASSERT_TRUE(r.rules.contains("ads"));
  EXPECT_EQ(r.rules["ads"]["type"], "file");

  prepared.clear();
  // With no groups and no rules nothing refers to a provider, so nothing is prepared or injected.
  auto none = setup().resolveInjectedProviders(state, {}, {}, false);
  scheduler.runUntilIdle();
  EXPECT_TRUE(none.value().proxies.empty() && none.value().rules.empty());
  EXPECT_TRUE(prepared.empty());
}

// A custom profile whose group takes proxies from a profile that is gone (the service's, after
// signing out) is stopped before the core, in the catalog's words naming the group and provider.
TEST_F(SetupTest, AGroupOfAMissingProviderProfileIsToldBeforeTheCore) {
  addProfile(4, ProfileType::custom);
  current(4);
  // The message is checked in three languages, which shows that its words come from the loaded
  // catalog.
  for (const char* language : {"en", "ko", "ar"}) {
    SCOPED_TRACE(language);
    const auto l10n = l10n::loadAppLocalizations(l10n::Locale{language, "", ""});
    messenger.notifiers.clear();
    ports->data.setupState = [](std::optional<int64_t> id) {
      SetupState s;
      s.profileId = id;
      s.profileType = ProfileType::custom;
      // Only "Sub" has a profile. The first group uses it alone and is in order; the second also
      // names a provider without one, so the message must name the second group.
      s.profileProviders = {{"Sub", 9}};
      ProxyGroup kept, orphan;
      kept.name = "Everyday";
      kept.use = std::vector<std::string>{"Sub"};
      orphan.name = "Streaming";
      orphan.use = std::vector<std::string>{"Sub", "Tarnwick"};
      s.proxyGroups = {kept, orphan};
      s.rules.push_back(Rule::parse("MATCH,Streaming"));
      return async::makeReadyFuture(s);
    };
    // The sent set-ups are not cleared between languages, so the count is compared with the one
    // just before the apply.
    const size_t sent = fake->setups.size();
    EXPECT_FALSE(apply(true));
    EXPECT_EQ(fake->setups.size(), sent);
    EXPECT_EQ(messenger.notifiers,
              std::vector<std::string>{
                  l10n->profileProviderMissing("Streaming", "Tarnwick").toStdString()});
  }
  // The loop ends on Arabic; loading English again keeps that from reaching later tests.
  l10n::loadAppLocalizations(l10n::Locale{"en", "", ""});
}

}  // namespace
}  // namespace tw::test
