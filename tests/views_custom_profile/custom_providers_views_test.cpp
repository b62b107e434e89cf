// A custom profile's external resources and a proxy provider's options sheet in QML: the two
// sections with a broken reference marked, the empty state, and the sheet's filters and option
// rows, with review shots (light, dark, compact, Arabic).
#include <gtest/gtest.h>

#include <QtQml/qqmlextensionplugin.h>
#include <chrono>

#include "../views_profiles/profiles_bench.h"
#include "l10n/app_localizations.h"
#include "providers/config/settings_providers.h"
#include "providers/database/library_providers.h"
#include "providers/database/proxy_groups_provider.h"
#include "providers/database/rules_providers.h"
#include "support/view_fixture.h"

#include "views/view_plugins.h"
// A statically linked QML plugin has to be imported by name, or the linker may drop it and the
// hosts' import of its module would fail.
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::test {
namespace {

using namespace std::chrono_literals;

// The profileId must match the id start() gives the custom profile. PopupLayer comes last because
// later siblings are drawn above earlier ones.
constexpr char kProvidersHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.CustomProfile\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  CustomProvidersPage { objectName: 'providers'; anchors.fill: parent; profileId: '7' }\n"
    "  PopupLayer { anchors.fill: parent }\n"
    "}\n";

// 'Sub' is both the subscription's label and the key under which start() stores the options, so
// the sheet opens with settings already in place.
constexpr char kOptionsHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.CustomProfile\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  ProxyProviderOptionsView { objectName: 'options'; anchors.fill: parent;\n"
    "                             profileId: '7'; providerName: 'Sub' }\n"
    "  PopupLayer { anchors.fill: parent }\n"
    "}\n";

// The bench and its database last for the whole test, while the view fixture is built anew for
// each look.
struct ProvidersViews : ::testing::Test {
  ProfilesBench bench;
  std::unique_ptr<ViewFixture> f;
  state::Subscription keep;

  void SetUp() override { AppLocalizations::load(l10n::Locale{"en", "", ""}); }
  // The tests also call this between looks, and the framework calls it once more at the end, hence
  // the check for a missing fixture. The view is unloaded and pending work run first; the
  // subscription is then released while its container still exists.
  void TearDown() override {
    if (!f) return;
    f->unload();
    f->scheduler().runUntilIdle();
    keep = {};
    f.reset();
  }
  // Builds the fixture and stores both profiles, then either writes the references or clears them.
  // f is null or stale until this has run, so setDark, setRightToLeft and load come after it.
  void start(QSize size, bool references = true) {
    f = std::make_unique<ViewFixture>(bench.overrides(), size);
    state::Container& c = f->container();
    keep = c.listen(configProvider, [](const Config*, const Config&) {});
    Profile built;
    built.id = 7;
    built.type = ProfileType::custom;
    built.label = "Built here";
    built.autoUpdate = false;
    ProxyProviderOptions options;
    // The backtick separates two patterns, so the sheet shows HK and SG as rows of their own.
    options.filter = "HK`SG";
    options.excludeFilter = "Expired";
    options.healthCheck.url = "https://check.example/generate_204";
    options.healthCheck.interval = 600;
    // A false value is still a set one, so the sheet must show the switch. The timeout is left
    // unset and must have no row.
    options.healthCheck.lazy = false;
    options.proxyOverride.ipVersion = IpVersion::ipv4Prefer;
    built.overrides.proxyProviders.set("Sub", options);
    bench.putProfile(c, built);
    Profile sub;
    sub.id = 8;
    sub.type = ProfileType::url;
    sub.label = "Sub";
    sub.url = "https://example.com/sub";
    sub.autoUpdate = false;
    sub.lastUpdateDate = Timestamp(nowDateTime());
    bench.putProfile(c, sub);
    f->scheduler().runUntilIdle();
    if (!references) {
      // The bench keeps its database between looks: take the references out again.
      c.notifier(proxyGroupsProvider(7)).setAll({});
      c.notifier(profileRulesProvider(7)).setAll(RuleRecords{});
      f->scheduler().runUntilIdle();
      return;
    }
    ProxyGroup g;
    g.profileId = 7;
    g.id = 1;
    g.name = "Pick";
    // The first name matches the stored subscription. The second matches nothing, and its length
    // also puts the row's layout to the test in the compact look.
    g.use = {"Sub", "Removed subscription with a long name that does not fit"};
    c.notifier(proxyGroupsProvider(7)).put(g);
    c.notifier(clashProvidersProvider).put(ClashProvider::create("geo", "https://e.example/g"));
    // "geo" was stored just above and "ads" was not, which gives the rules section one good row
    // and one broken one.
    std::vector<Rule> rules{Rule::parse("RULE-SET,geo,Pick", 100),
                            Rule::parse("RULE-SET,ads,REJECT", 101)};
    c.notifier(profileRulesProvider(7)).setAll(RuleRecords(rules));
    f->scheduler().runUntilIdle();
  }
};

struct Look {
  const char* name;
  QSize size;
  bool dark, rtl;
  const char* language;
};

// Returns a reference to a static list that each call refills, so finish looping over one result
// before asking for another.
const std::vector<Look>& looks(const char* name, const char* compact) {
  static std::vector<Look> out;
  out = {{name, {720, 640}, false, false, "en"},
         {name, {720, 640}, true, false, "en"},
         {compact, {380, 700}, false, false, "en"},
         {name, {720, 640}, false, true, "ar"}};
  return out;
}

TEST_F(ProvidersViews, TheReferencesShowInTwoSectionsWithTheBrokenOnesMarked) {
  for (const Look& look : looks("providers", "providers-compact")) {
    SCOPED_TRACE(std::string(look.name) + (look.dark ? " dark " : " light ") + look.language);
    AppLocalizations::load(l10n::Locale{look.language, "", ""});
    start(look.size);
    f->setDark(look.dark);
    f->setRightToLeft(look.rtl);
    ASSERT_TRUE(f->load(kProvidersHost));
    f->advance(600ms);
    QQuickItem* good = f->find("customProvider_proxy:Sub");
    ASSERT_TRUE(good);
    EXPECT_FALSE(good->property("invalid").toBool());
    // Item names end in the row's key, which carries the reference's full name even where the
    // visible text may be cut.
    QQuickItem* gone =
        f->find("customProvider_proxy:Removed subscription with a long name that does not fit");
    ASSERT_TRUE(gone);
    EXPECT_TRUE(gone->property("invalid").toBool());
    ASSERT_TRUE(f->find("customProvider_rule:geo"));
    EXPECT_TRUE(f->find("customProvider_rule:ads")->property("invalid").toBool());
    EXPECT_FALSE(f->screenshot(look.name).isEmpty());
    // Takes this look's view and container down in order before start() replaces the fixture.
    TearDown();
  }
  // The last look left Arabic loaded, and start() does not set the language.
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  // The database still holds the group and rules from the looks above, so passing false removes
  // them to reach the empty state.
  start({720, 640}, false);
  ASSERT_TRUE(f->load(kProvidersHost));
  f->advance(600ms);
  QQuickItem* empty = f->find("customProvidersEmpty");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->isVisible());
  EXPECT_FALSE(f->screenshot("providers-empty").isEmpty());
}

TEST_F(ProvidersViews, TheOptionsSheetShowsItsFiltersAndTheSetOptions) {
  for (const Look& look : looks("provider-options", "provider-options-compact")) {
    SCOPED_TRACE(std::string(look.name) + (look.dark ? " dark " : " light ") + look.language);
    AppLocalizations::load(l10n::Locale{look.language, "", ""});
    start(look.size);
    f->setDark(look.dark);
    f->setRightToLeft(look.rtl);
    ASSERT_TRUE(f->load(kOptionsHost));
    f->advance(600ms);
    EXPECT_TRUE(f->find("providerFilter_filter:0"));
    // The index runs on across both filter fields: HK is 0, SG is 1, and the only exclude pattern,
    // Expired, is therefore 2.
    EXPECT_TRUE(f->find("providerFilter_excludeFilter:2"));
    EXPECT_TRUE(f->find("providerOption_url"));
    EXPECT_TRUE(f->find("providerOption_interval"));
    EXPECT_TRUE(f->find("providerOptionToggle_lazy"));
    EXPECT_TRUE(f->find("providerOption_ipVersion"));
    EXPECT_TRUE(f->find("providerOption_add"));
    // Looking for an option that was not set shows that the sheet lists set options only, not the
    // whole table.
    EXPECT_FALSE(f->find("providerOption_timeout"));
    EXPECT_FALSE(f->screenshot(look.name).isEmpty());
    TearDown();
  }
  // The loaded language outlives the fixture, so English is put back after the Arabic look.
  AppLocalizations::load(l10n::Locale{"en", "", ""});
}

}  // namespace
}  // namespace tw::test
