// The custom-profile import: a document's proxies, groups, rules, dialers and providers land in
// the library and the target profile, the providers load afterwards, and a document that cannot
// be imported writes nothing.
#include "database/clash_providers_dao.h"
#include "database/custom_proxies_dao.h"
#include "database/dialers_dao.h"
#include "database/proxy_groups_dao.h"
#include "database/rules_dao.h"
#include "library_fixture.h"
#include "actions/profiles_action.h"
#include "providers/database/library_providers.h"
#include "providers/database/profiles_provider.h"

namespace tw::test {
namespace {

const char* kDocument = R"(proxies:
  - {name: a, type: ss, server: 192.0.2.1, port: 1, cipher: aes-128-gcm, password: x, dialer-proxy: b}
  - {name: b, type: ss, server: 192.0.2.2, port: 1, cipher: aes-128-gcm, password: x}
proxy-groups:
  - {name: G, type: select, proxies: [a, b]}
rule-providers:
  blocked: {type: inline, behavior: domain, payload: [ads.example]}
rules:
  - RULE-SET,blocked,REJECT
  - MATCH,G
)";

struct ImportTest : LibraryTest {
  ImportTest() {
    ports->data.profiles = [this] { return c->read(profilesProvider); };
    Profile target;
    target.id = 5;
    target.type = ProfileType::custom;
    target.label = "mine";
    act(profilesProvider).put(target);
    scheduler.runUntilIdle();
  }
  ProfilesAction& profiles() { return act(profilesActionProvider); }
};

TEST_F(ImportTest, ADocumentLandsInTheLibraryAndTheProfileThenItsProvidersLoad) {
  const CustomProfileImport plan = done(profiles().readCustomImport(5, kDocument));
  done(profiles().importCustomProfile(5, plan));
  scheduler.runUntilIdle();

  const auto proxies = done(db->customProxiesDao().query().get());
  ASSERT_EQ(proxies.size(), 2u);
  const auto groups = done(db->proxyGroupsDao().query(5).get());
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].name, "G");
  EXPECT_EQ(done(db->rulesDao().queryProfileRules(5).get()).size(), 2u);
  // The dialer entry resolves to the id of the proxy it names.
  const auto dialers = done(db->proxyDialersDao().query(5).get());
  ASSERT_EQ(dialers.size(), 1u);
  EXPECT_EQ(dialers[0].target, "b");
  // The inline rule provider is stored and compiled from its content, nothing downloaded.
  const auto providers = done(db->clashProvidersDao().query().get());
  ASSERT_EQ(providers.size(), 1u);
  EXPECT_EQ(providers[0].label, "blocked");
  EXPECT_EQ(ruleSets->compiles, (std::vector<std::string>{""}));
  EXPECT_TRUE(messenger.notifiers.empty());
}

TEST_F(ImportTest, ADocumentThatCannotBeImportedWritesNothing) {
  auto f = profiles().readCustomImport(5, "just: [a, b");
  scheduler.runUntilIdle();
  ASSERT_TRUE(f.hasError());
  try {
    f.value();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "This file is not a config that can be imported");
  }
  EXPECT_TRUE(done(db->customProxiesDao().query().get()).empty());
  EXPECT_TRUE(done(db->proxyGroupsDao().query(5).get()).empty());
}

}  // namespace
}  // namespace tw::test
