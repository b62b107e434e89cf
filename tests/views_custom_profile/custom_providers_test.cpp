// A custom profile's external resources and a proxy provider's options: the option table's
// operations, the page's rows over a real database (broken references only once the data is
// there, the rule set's file time, the options sheet it opens) and the sheet's save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../views_profiles/bench_model_test.h"
#include "actions/action_ports.h"
#include "base/app_path.h"
#include "l10n/app_localizations.h"
#include "providers/config/settings_providers.h"
#include "providers/database/library_providers.h"
#include "providers/database/profiles_provider.h"
#include "providers/database/proxy_groups_provider.h"
#include "providers/database/rules_providers.h"
#include "support/recording_dialogs.h"
#include "support/recording_view_host.h"
#include "support/view_fixture.h"
#include "views/custom_profile/custom_providers_view_model.h"
#include "views/custom_profile/provider_options.h"
#include "views/custom_profile/provider_options_view_model.h"

namespace tw::test {
namespace {

using views::ProviderOption;
using O = ProviderOption;

// Adding sets the table's default and nothing else; clearing after adding gives back the value
// the options had.
TEST(ProviderOptionTable, AddAndRemoveTouchOneFieldEach) {
  struct Case {
    ProviderOption option;
    std::string shown;  // the row's value once added
  };
  // For expectedStatus and the two affixes the default is an empty string that still counts as
  // set, so the test also asks providerOptionIsSet and does not rely on the shown text alone.
  const std::vector<Case> cases{
      {O::url, "https://www.gstatic.com/generate_204"},
      {O::interval, "300"},
      {O::timeout, "5000"},
      {O::lazy, "true"},
      {O::expectedStatus, ""},
      {O::additionalPrefix, ""},
      {O::additionalSuffix, ""},
      {O::udp, "true"},
      {O::skipCertVerify, "true"},
      {O::ipVersion, "dual"},
  };
  // The base is deliberately not blank. lazy and additionalPrefix hold values other than their
  // defaults, and filter is a field no option in the table stands for.
  ProxyProviderOptions base;
  base.filter = "HK";
  base.healthCheck.lazy = false;
  base.proxyOverride.additionalPrefix = "p-";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Enum<ProviderOption>::name(c.option)));
    // Clearing first gives a start without the option, whatever the base held. For lazy the field
    // goes from false to unset, then to true on adding, and back to unset at the end.
    ProxyProviderOptions start = views::providerOptionClear(c.option, base);
    const ProxyProviderOptions added = views::providerOptionReset(c.option, start);
    EXPECT_TRUE(views::providerOptionIsSet(c.option, added));
    EXPECT_EQ(views::providerOptionValue(c.option, added), c.shown);
    // Only that option's field moved.
    for (ProviderOption other : Enum<ProviderOption>::values())
      if (other != c.option)
        EXPECT_EQ(views::providerOptionValue(other, added),
                  views::providerOptionValue(other, start));
    // The loop above compares options only, so a changed filter would slip past it.
    EXPECT_EQ(added.filter, base.filter);
    // This compares the whole value, so it also catches a clear that leaves an empty string or
    // false behind instead of an unset field.
    EXPECT_EQ(views::providerOptionClear(c.option, added), start);
  }
}

TEST(ProviderOptionTable, ShownAtOpenCountsEmptyAndFalseValues) {
  EXPECT_TRUE(views::providerOptionsShownIn({}).empty());
  ProxyProviderOptions p;
  // An empty string and false are still present values in their optional fields, so both options
  // count as shown. The fields are assigned as expectedStatus, udp, timeout, yet the result comes
  // back in table order with timeout first.
  p.healthCheck.expectedStatus = "";
  p.proxyOverride.udp = false;
  p.healthCheck.timeout = 10;
  EXPECT_EQ(views::providerOptionsShownIn(p),
            (std::vector<ProviderOption>{O::timeout, O::expectedStatus, O::udp}));
  // The add sheet: what is left, by section in table order.
  EXPECT_EQ(views::providerOptionsToAdd(views::providerOptionsShownIn(p)),
            (std::vector<ProviderOption>{O::url, O::interval, O::lazy, O::additionalPrefix,
                                         O::additionalSuffix, O::skipCertVerify, O::ipVersion}));
  std::vector<ProviderOption> all = Enum<ProviderOption>::values();
  EXPECT_TRUE(views::providerOptionsToAdd(all).empty());
}

TEST(ProviderOptionTable, InputsWriteDigitsAndEmptyUnsets) {
  // Starting from the default of 300 gives the empty text something to unset.
  ProxyProviderOptions p = views::providerOptionReset(O::interval, {});
  p = views::providerOptionWithText(O::interval, p, "");
  EXPECT_FALSE(p.healthCheck.interval.has_value());
  // The interval is already unset here, so this shows that no leading part of the text, such as
  // 12, is stored.
  p = views::providerOptionWithText(O::interval, p, "12a");
  EXPECT_FALSE(p.healthCheck.interval.has_value());
  // The text is read as a number, so leading zeros do not survive: "0042" is held as 42.
  p = views::providerOptionWithText(O::timeout, p, "0042");
  EXPECT_EQ(p.healthCheck.timeout, 42);
  // Text that is too long is cut rather than refused: of 300 characters, 255 are kept.
  p = views::providerOptionWithText(O::additionalSuffix, p, std::string(300, 'x'));
  EXPECT_EQ(p.proxyOverride.additionalSuffix->size(), 255u);
  // Typing nothing unsets the suffix, whereas adding the option from the table sets it to a
  // present empty string.
  p = views::providerOptionWithText(O::additionalSuffix, p, "");
  EXPECT_FALSE(p.proxyOverride.additionalSuffix.has_value());
  // A switch shows on while unset; the first tap turns it off.
  EXPECT_EQ(views::providerOptionToggled(O::udp, {}).proxyOverride.udp, false);
}

TEST(ProviderOptionTable, EmptyOptionsLeaveNoEntry) {
  Profile p;
  p.id = 1;
  ProxyProviderOptions set;
  set.healthCheck.interval = 60;
  p = views::withProviderOptions(p, "Sub", set);
  ASSERT_TRUE(p.overrides.proxyProviders.contains("Sub"));
  // The snapshot holds one entry, "Sub". Empty options for a name without an entry must leave the
  // profile equal to it, and for "Sub" they must take the entry out instead of storing a blank
  // one.
  const Profile before = p;
  EXPECT_EQ(views::withProviderOptions(p, "Other", {}), before);
  EXPECT_FALSE(views::withProviderOptions(p, "Sub", {}).overrides.proxyProviders.contains("Sub"));
}

constexpr int64_t kBuilt = 7;

// Puts one custom profile and one subscription in the database. The helpers write references
// through the container's notifiers and then run idle(), so a test can read the result straight
// after the call.
struct Providers : BenchModelTest {
  void SetUp() override {
    BenchModelTest::SetUp();
    putProfile(kBuilt, ProfileType::custom, "Built");
    Profile sub;
    sub.id = 8;
    sub.type = ProfileType::url;
    sub.label = "Sub";
    sub.url = "https://example.com/sub";
    sub.autoUpdate = false;
    // The stamp is in microseconds while a row's timeMs is in milliseconds, so
    // 1,700,000,000,000,000 here is expected as 1,700,000,000,000 in the row.
    sub.lastUpdateDate = Timestamp::ofMicros(1'700'000'000'000'000);
    bench.putProfile(c(), sub);
    idle();
  }
  // The names are stored as given, with no check that such a profile exists, which lets a test
  // write broken or repeated references.
  void useProviders(std::vector<std::string> use) {
    ProxyGroup g;
    g.profileId = kBuilt;
    g.id = 11;
    g.name = "Pick";
    g.use = std::move(use);
    c().notifier(proxyGroupsProvider(kBuilt)).put(g);
    idle();
  }
  // Replaces the profile's whole rule list. Ids count up from 100 in line order.
  void rules(const std::vector<std::string>& lines) {
    std::vector<Rule> out;
    int64_t id = 100;
    for (const std::string& l : lines) out.push_back(Rule::parse(l, id++));
    c().notifier(profileRulesProvider(kBuilt)).setAll(RuleRecords(std::move(out)));
    idle();
  }
  // The static vector keeps the profile alive after the return, but the next call refills it, so a
  // returned pointer is good only until then. Copy the profile to compare it across calls.
  const Profile* stored(int64_t id) {
    static std::vector<Profile> all;
    all = c().read(profilesProvider);
    return getProfile(all, id);
  }
};

// Returns a copy, so the rows a test holds do not change when the model does.
std::vector<views::ProviderRow> rowsOf(const views::CustomProvidersViewModel& vm) {
  return vm.rowModel().rows();
}

TEST_F(Providers, RowsNameEachReferenceOnceAndMarkTheBrokenOnes) {
  // "Built" is a custom profile: never a proxy provider.
  useProviders({"Sub", "Gone", "Sub", "Built"});
  // Only "geo" is stored as a provider; "missing" is named by a rule alone, which makes it the
  // broken rule set.
  ClashProvider geo = ClashProvider::create("geo", "https://example.com/geo.yaml");
  c().notifier(clashProvidersProvider).put(geo);
  rules({"RULE-SET,geo,DIRECT", "RULE-SET,missing,DIRECT", "RULE-SET,geo,REJECT"});
  // The provider's cached file, with a credible time.
  const AppPath& paths = c().read(actionPortsProvider)->appPaths();
  // An ofstream does not create directories, so without this the file would not be written and the
  // row would have no file time to show.
  std::filesystem::create_directories(geo.path(paths).parent_path());
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // view model is built.
  std::ofstream(geo.path(paths)) << "payload: []\n";

  views::CustomProvidersViewModel vm(&c());
  vm.setProfileId(QString::number(kBuilt));
  idle();
  const auto rows = rowsOf(vm);
  // Four names and three rule lines give five rows, because the second "Sub" and the second "geo"
  // fold into the first: 3 + 2.
  ASSERT_EQ(rows.size(), 5u);
  std::vector<std::string> keys;
  for (const auto& r : rows) keys.push_back(r.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"proxy:Sub", "proxy:Gone", "proxy:Built", "rule:geo",
                                            "rule:missing"}));
  EXPECT_EQ(rows[0].section, "Proxies");
  EXPECT_EQ(rows[3].section, "Rules");
  EXPECT_FALSE(rows[0].invalid);
  EXPECT_TRUE(rows[0].editable);
  EXPECT_EQ(rows[0].timeMs, 1'700'000'000'000.0);
  EXPECT_TRUE(rows[1].invalid);
  EXPECT_EQ(rows[1].info, "Gone is an invalid proxy provider");
  EXPECT_FALSE(rows[1].editable);
  // "Built" does exist, but its type makes it as broken a reference as the missing "Gone".
  EXPECT_TRUE(rows[2].invalid);
  EXPECT_FALSE(rows[3].invalid);
  // The time comes from the file just written, so the test can only ask for a positive value.
  EXPECT_GT(rows[3].timeMs, 0);
  EXPECT_EQ(rows[4].info, "missing is an invalid rule set");
  EXPECT_EQ(rows[4].timeMs, 0);

  // An invalid row opens nothing; a valid one its options, by name.
  RecordingViewHost host(c());
  // The broken row is tried first. The single page recorded below then shows that this call opened
  // none.
  vm.edit("proxy:Gone");
  vm.edit("proxy:Sub");
  idle();
  ASSERT_EQ(host.pages(), (std::vector<views::PageId>{views::PageId::ProxyProviderOptions}));
  EXPECT_EQ(host.shown[0].args.key, "Sub");
  EXPECT_EQ(host.shown[0].args.profileId, QString::number(kBuilt));
  vm.showInfo("rule:missing");
  ASSERT_FALSE(dialogs->shown.empty());
  EXPECT_EQ(dialogs->shown.back().text, "missing is an invalid rule set");
}

TEST_F(Providers, NothingReferencedIsTheEmptyStateAndOnlyRuleSetsHaveNoProxiesSection) {
  views::CustomProvidersViewModel vm(&c());
  vm.setProfileId(QString::number(kBuilt));
  idle();
  EXPECT_TRUE(vm.empty());
  // No provider called "geo" is stored in this test, so even a broken reference ends the empty
  // state. The same view model picks up the change without being given the profile again.
  rules({"RULE-SET,geo,DIRECT"});
  EXPECT_FALSE(vm.empty());
  const auto rows = rowsOf(vm);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].section, "Rules");
}

TEST_F(Providers, OptionsSheetEditsTheHeldValueAndOnlyTheSaveStoresIt) {
  useProviders({"Sub"});
  views::ProviderOptionsViewModel vm(&c());
  vm.setProfileId(QString::number(kBuilt));
  vm.setProviderName("Sub");
  idle();
  ASSERT_TRUE(vm.loaded());
  // Nothing set: only "Add setting", and the filters' add row.
  ASSERT_EQ(vm.rowModel().rows().size(), 1u);
  EXPECT_EQ(vm.rowModel().rows()[0].kind, "add");

  // Picks from the add sheet: Test URL (first), then, of what is left, the IP version (last).
  dialogs->queued = {QVariant(0)};
  vm.addSetting();
  idle();
  // The queued answer is an index into the options still to add, so it has to be worked out again
  // after the first pick. With url gone, nine of the ten remain and the last index is 8.
  const int last = static_cast<int>(views::providerOptionsToAdd(vm.shown()).size()) - 1;
  dialogs->queued = {QVariant(last)};
  vm.addSetting();
  idle();
  EXPECT_EQ(vm.shown(), (std::vector<ProviderOption>{O::url, O::ipVersion}));
  dialogs->queued = {QVariant(4)};  // ipv6-prefer
  vm.pick("ipVersion");
  idle();
  EXPECT_EQ(vm.held().proxyOverride.ipVersion, IpVersion::ipv6Prefer);
  EXPECT_EQ(vm.rowModel().rows()[1].value, "ipv6-prefer");
  // Filters go in as members; patterns between backticks are several.
  dialogs->queued = {QVariant(1), QVariant(QStringLiteral("Expired`Test"))};
  // This takes two queued answers: 1 chooses the exclude filter, and the text follows. The
  // backtick makes it two members, "Expired" and "Test".
  vm.addFilter();
  idle();
  EXPECT_EQ(vm.held().excludeFilter, std::optional<std::string>("Expired`Test"));
  // The key joins the field's name and a member's index. Removing member 0 leaves "Test" with no
  // stray backtick.
  vm.removeFilter("excludeFilter:0");
  EXPECT_EQ(vm.held().excludeFilter, std::optional<std::string>("Test"));

  // Nothing stored before the save.
  EXPECT_FALSE(stored(kBuilt)->overrides.proxyProviders.contains("Sub"));
  int closed = 0;
  QObject::connect(&vm, &views::ProviderOptionsViewModel::closeRequested, [&] { ++closed; });
  vm.save();
  idle();
  EXPECT_EQ(closed, 1);
  const ProxyProviderOptions* saved = stored(kBuilt)->overrides.proxyProviders.find("Sub");
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->healthCheck.url,
            std::optional<std::string>(std::string(views::kProviderTestUrl)));
  EXPECT_EQ(saved->proxyOverride.ipVersion, IpVersion::ipv6Prefer);

  // Opened again, the stored settings are shown; removing one and saving unsets it.
  views::ProviderOptionsViewModel again(&c());
  // The second view model shares nothing with the first but the container, so what it shows has
  // come from the stored profile.
  again.setProfileId(QString::number(kBuilt));
  again.setProviderName("Sub");
  idle();
  EXPECT_EQ(again.shown(), (std::vector<ProviderOption>{O::url, O::ipVersion}));
  again.remove("url");
  again.save();
  idle();
  // The IP version is still set, so the "Sub" entry stays and find() has something to return. Only
  // the URL inside it is gone.
  EXPECT_FALSE(stored(kBuilt)->overrides.proxyProviders.find("Sub")->healthCheck.url.has_value());
}

TEST_F(Providers, SavingUntouchedOptionsWritesNothing) {
  useProviders({"Sub"});
  // A copy is needed, since stored() is called again below and refills the vector its pointer
  // refers to.
  const Profile before = *stored(kBuilt);
  views::ProviderOptionsViewModel vm(&c());
  vm.setProfileId(QString::number(kBuilt));
  vm.setProviderName("Sub");
  idle();
  vm.save();
  idle();
  EXPECT_EQ(*stored(kBuilt), before);
}

}  // namespace
}  // namespace tw::test
