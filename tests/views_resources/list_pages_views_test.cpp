// The rule-provider, User-Agent, on-demand and filter pages in QML over stored entries, with
// review screenshots (light, dark, compact, right to left).
#include <gtest/gtest.h>

#include "../views_profiles/profiles_bench.h"
#include "l10n/app_localizations.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/database/library_providers.h"
#include "support/view_fixture.h"
#include "ui/kit/texts_base.h"

// The view plugins are imported once for the program, by resources_views_test.cpp.

namespace tw::test {
namespace {

using namespace std::chrono_literals;

// Pastes a page's type name into a small QML host and loads it in a ViewFixture whose container
// SetUp has already filled with entries. Tests load a page once to check by object name what is
// visible, unload it, then load it again through shots for the screenshots. The fixture and its
// container last for the whole test, so an unload and an idle run come between loads. The texts
// are loaded program-wide, so a change of language has to be undone before the next step.
// PopupLayer comes last in the host, which stacks it above the page.
QByteArray hostOf(const char* page) {
  return QByteArray(
             "import QtQuick\n"
             "import Tarnwick.Ui\n"
             "import Tarnwick.Views.Resources\n"
             "Item {\n"
             "  Rectangle { anchors.fill: parent; color: "
             "Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
             "  ") +
         page +
         " { anchors.fill: parent }\n"
         "  PopupLayer { objectName: 'layer'; anchors.fill: parent }\n"
         "}\n";
}

struct ListPagesViews : ::testing::Test {
  ProfilesBench bench;
  std::unique_ptr<ViewFixture> f;
  // Belongs to the container inside f, so TearDown drops it before it resets the fixture.
  state::Subscription keep;

  void SetUp() override {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    // The fixture has to exist before the first c(), which dereferences f.
    f = std::make_unique<ViewFixture>(bench.overrides(), QSize(900, 700));
    keep = c().listen(configProvider, [](const Config*, const Config&) {});
    c().notifier(loadedLocaleProvider).setValue(std::string("en"));
    ClashProvider ads = ClashProvider::create("ads", "https://rules.example/ads.yaml");
    ads.behavior = RuleProviderBehavior::domain;
    c().notifier(clashProvidersProvider).put(ads);
    // Created without an address, so the list holds one provider with a URL and one without.
    c().notifier(clashProvidersProvider).put(ClashProvider::create("my-rules"));
    c().notifier(appSettingProvider).update([](AppSettingProps a) {
      a.userAgents = {"curl/8.5.0",
                      "Mozilla/5.0 (X11; Linux x86_64; rv:121.0) Gecko/20100101 "
                      "Firefox/121.0 with a long tail that wraps onto a second line"};
      return a;
    });
    // The chosen agent equals the first stored one, so the page has a list entry that matches the
    // setting.
    c().notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
      p.globalUa = "curl/8.5.0";
      return p;
    });
    c().notifier(excludeSSIDsProvider).setValue({"Home", "Office guest"});
    f->scheduler().runUntilIdle();
  }
  // The page goes first and pending work runs while the container still exists; only then are the
  // subscription and the fixture released. The check on f covers a SetUp that stopped before
  // building it.
  void TearDown() override {
    if (f) {
      f->unload();
      f->scheduler().runUntilIdle();
    }
    keep = {};
    f.reset();
    AppLocalizations::load(l10n::Locale{"en", "", ""});
  }
  state::Container& c() { return f->container(); }
  // False both for an item that was not found and for one that is hidden. Qt counts hidden parents
  // too, so an item inside a hidden section is not shown.
  bool shown(const char* name) {
    QQuickItem* item = f->find(QString::fromUtf8(name));
    return item && item->isVisible();
  }
  // Leaves the fixture light, 900 by 700, English and unloaded, as it found it. The ASSERT returns
  // from this helper only, so after a failed load the calling test still runs on.
  void shots(const char* page, const QString& name) {
    ASSERT_TRUE(f->load(hostOf(page)));
    f->advance(600ms);
    f->screenshot(name);
    f->setDark(true);
    f->advance(300ms);
    f->screenshot(name);
    f->setDark(false);
    f->resize({420, 800});
    f->advance(300ms);
    f->screenshot(name + "-compact");
    f->resize({900, 700});
    // Three things change together for Arabic: the loaded texts, the locale provider and the
    // layout direction. All three are set back below, or later loads would mix languages or sides.
    AppLocalizations::load(l10n::Locale{"ar", "", ""});
    c().notifier(loadedLocaleProvider).setValue(std::string("ar"));
    f->setRightToLeft(ui::TextsBase::rightToLeft(QStringLiteral("ar")));
    f->advance(300ms);
    f->screenshot(name);
    f->setRightToLeft(false);
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    c().notifier(loadedLocaleProvider).setValue(std::string("en"));
    f->advance(300ms);
    f->unload();
    f->scheduler().runUntilIdle();
  }
};

TEST_F(ListPagesViews, RuleProvidersShowTheirRows) {
  ASSERT_TRUE(f->load(hostOf("RuleProvidersPage")));
  f->advance(600ms);
  EXPECT_TRUE(shown("ruleProvidersPage"));
  f->unload();
  f->scheduler().runUntilIdle();
  shots("RuleProvidersPage", "rule-providers");
}

TEST_F(ListPagesViews, UserAgentsShowDefaultFirst) {
  ASSERT_TRUE(f->load(hostOf("UserAgentsPage")));
  f->advance(600ms);
  EXPECT_TRUE(shown("userAgentDefault"));
  f->unload();
  f->scheduler().runUntilIdle();
  shots("UserAgentsPage", "user-agents");
}

TEST_F(ListPagesViews, OnDemandShowsThePermissionAndTheList) {
  ASSERT_TRUE(f->load(hostOf("OnDemandView")));
  f->advance(600ms);
  EXPECT_TRUE(shown("onDemandAuthorize"));
  EXPECT_TRUE(shown("ssid_Home"));
  EXPECT_FALSE(shown("onDemandEmpty"));
  f->unload();
  f->scheduler().runUntilIdle();
  shots("OnDemandView", "on-demand");
  // Emptied while no page is loaded, so the third load starts from the empty list instead of
  // watching it change.
  c().notifier(excludeSSIDsProvider).setValue({});
  f->scheduler().runUntilIdle();
  ASSERT_TRUE(f->load(hostOf("OnDemandView")));
  f->advance(600ms);
  EXPECT_TRUE(shown("onDemandEmpty"));
  f->screenshot("on-demand-empty");
}

TEST_F(ListPagesViews, FiltersShowTheBuiltInOnes) {
  ASSERT_TRUE(f->load(hostOf("FiltersPage")));
  f->advance(600ms);
  EXPECT_TRUE(shown("filtersPage"));
  f->unload();
  f->scheduler().runUntilIdle();
  shots("FiltersPage", "filters");
}

}  // namespace
}  // namespace tw::test
